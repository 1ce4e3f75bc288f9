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
. "$(dirname "$0")/../support/wait_until.sh"
. "$(dirname "$0")/../support/x11_windows.sh"

scratch=$(mktemp -d)
"$program" 2>"$scratch/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

screenshot() {
  [ -z "${ENERGY_SCREENSHOT_DIR:-}" ] || import -window root "$ENERGY_SCREENSHOT_DIR/openbox-$1.png" || true
}

# The window named CAPTION, once there is one (its id on stdout).
wait_for_window() {
  wait_until --while-alive "$pid" "the program" "$limit" "the window \"$1\"" window_named "$1"
}

wait_until_gone() {
  wait_while "$limit" "\"$1\" to close" quietly window_named "$1"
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

frame_on_screen "$main"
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
program_ended_after_farewell
[ ! -s "$scratch/stderr" ] || fail "the program printed on stderr: $(cat "$scratch/stderr")"
echo "the program ended with status 0 and printed nothing"
