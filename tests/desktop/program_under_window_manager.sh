#!/bin/sh
# The program under a real window manager (run by on_desktop.sh openbox),
# driven with real keys (xdotool) and checked as the window manager sees it:
# every window carries the program icon (_NET_WM_ICON) at 16 to 64 pixels;
# the main window's frame lies wholly on the screen; after the Help box and
# after the contact window the keyboard is back in the main window; Exit
# ends the program with status 0 and nothing on stderr.
#   program_under_window_manager.sh PROGRAM
# ENERGY_SCREENSHOT_DIR, when set, keeps a picture of the screen at each step.
set -eu
program=$1
limit=20

fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
"$program" 2>"$scratch/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

screenshot() {
  [ -z "${ENERGY_SCREENSHOT_DIR:-}" ] || import -window root "$ENERGY_SCREENSHOT_DIR/openbox-$1.png" || true
}

# The mapped window of this process with that caption.
window_named() {
  for window in $(xdotool search --all --pid "$pid" --name "^$1\$" 2>/dev/null); do
    if xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

wait_for_window() {
  waited=0
  until window=$(window_named "$1"); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$1\""
    [ "$waited" -lt $((limit * 10)) ] || fail "no window \"$1\" after ${limit}s"
    sleep 0.1
    waited=$((waited + 1))
  done
  echo "$window"
}

wait_until_gone() {
  waited=0
  while window_named "$1" >/dev/null; do
    [ "$waited" -lt $((limit * 10)) ] || fail "\"$1\" still shown after ${limit}s"
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The window manager's active window becomes `1`.
wait_until_active() {
  waited=0
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
    [ "$waited" -lt $((limit * 10)) ] || fail "$2 is not the active window after ${limit}s"
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The icon's five pictures; at 100 % at 16, 24, 32, 48 and 64 pixels (Qt
# scales them by the scale factor, up to the largest).
check_icon() {
  icon=$(xprop -id "$1" _NET_WM_ICON)
  [ "$(echo "$icon" | grep -c 'Icon (')" -eq 5 ] || fail "$2 has no icon of five pictures (_NET_WM_ICON): $icon"
  if [ "${QT_SCALE_FACTOR:-1}" = 1 ]; then
    for size in 16 24 32 48 64; do
      echo "$icon" | grep -q "Icon ($size x $size)" || fail "$2 has no $size px icon: $(echo "$icon" | grep 'Icon (')"
    done
  fi
  echo "$2 carries the program icon"
}

main=$(wait_for_window "Brenholm - Energy Savings Calculator")
wait_until_active "$main" "the main window"
check_icon "$main" "the main window"

# The whole frame on the screen: the window's place plus the frame the
# window manager drew around it (_NET_FRAME_EXTENTS: left, right, top, bottom).
geometry=$(xwininfo -id "$main")
X=$(echo "$geometry" | awk '/Absolute upper-left X:/ { print $4 }')
Y=$(echo "$geometry" | awk '/Absolute upper-left Y:/ { print $4 }')
WIDTH=$(echo "$geometry" | awk '/Width:/ { print $2 }')
HEIGHT=$(echo "$geometry" | awk '/Height:/ { print $2 }')
extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
set -- $extents
[ $# -eq 4 ] || fail "the window manager gave no frame extents: $extents"
screen_width=$(xwininfo -root | awk '/Width:/ { print $2 }')
screen_height=$(xwininfo -root | awk '/Height:/ { print $2 }')
frame_left=$((X - $1)); frame_right=$((X + WIDTH + $2))
frame_top=$((Y - $3)); frame_bottom=$((Y + HEIGHT + $4))
echo "frame from ($frame_left,$frame_top) to ($frame_right,$frame_bottom) on a ${screen_width}x$screen_height screen"
[ "$frame_left" -ge 0 ] && [ "$frame_top" -ge 0 ] || fail "the frame starts off the screen"
[ "$frame_right" -le "$screen_width" ] && [ "$frame_bottom" -le "$screen_height" ] || fail "the frame ends off the screen"
screenshot 1-start

# Help (Alt+H), its box closed with Enter: the keyboard is back in the main window.
xdotool key alt+h
box=$(wait_for_window "Help - Average Values")
check_icon "$box" "the Help box"
screenshot 2-help
xdotool key Return
wait_until_gone "Help - Average Values"
wait_until_active "$main" "the main window after the Help box"

# Contact Us, clicked on the menu bar (right of File, about 78 x 10 pixels
# into the window at 100 %), closed by the window manager (Alt+F4).
scale=${QT_SCALE_FACTOR:-1}
xdotool mousemove --window "$main" "$(awk "BEGIN { printf \"%d\", 78 * $scale }")" \
  "$(awk "BEGIN { printf \"%d\", 10 * $scale }")" click 1
contact=$(wait_for_window "Brenholm - Contact Us")
check_icon "$contact" "the contact window"
wait_until_active "$contact" "the contact window"
screenshot 3-contact
xdotool key alt+F4
wait_until_gone "Brenholm - Contact Us"
wait_until_active "$main" "the main window after the contact window"

# Exit (Esc), the farewell box closed with Enter: the program ends cleanly.
xdotool key Escape
box=$(wait_for_window "Thank You")
check_icon "$box" "the farewell box"
screenshot 4-farewell
xdotool key Return
waited=0
while kill -0 "$pid" 2>/dev/null; do
  [ "$waited" -lt $((limit * 10)) ] || fail "the program still runs after its farewell box"
  sleep 0.1
  waited=$((waited + 1))
done
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ ! -s "$scratch/stderr" ] || fail "the program printed on stderr: $(cat "$scratch/stderr")"
echo "the program ended with status 0 and printed nothing"
