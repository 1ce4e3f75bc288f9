# The program's windows as an X11 window manager sees them, for the tests
# that drive the program with real keys (sourced, after wait_until.sh). The
# test sets `pid` (the program's process), `limit` (seconds to wait for a
# window) and `fail`.

# The mapped windows of the program with that caption, one a line.
windows_named() {
  for window in $(xdotool search --all --pid "$pid" --name "^$1\$" 2>/dev/null); do
    if xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$window"
    fi
  done
}

# The first of them; fails when there is none.
window_named() {
  windows_named "$1" | head -n 1 | grep .
}

# The window manager's active window becomes WINDOW; WHAT names it.
# Usage: wait_until_active WINDOW WHAT
wait_until_active() {
  wait_until "$limit" "$2 to be the active window" window_active "$1"
}

window_active() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Checks that the whole frame of WINDOW lies on the screen: the window's
# place (x, y, width and height are left set) and the frame the window
# manager drew around it (_NET_FRAME_EXTENTS: left, right, top, bottom).
# Usage: frame_on_screen WINDOW
frame_on_screen() {
  geometry=$(xwininfo -id "$1")
  x=$(echo "$geometry" | awk '/Absolute upper-left X:/ { print $4 }')
  y=$(echo "$geometry" | awk '/Absolute upper-left Y:/ { print $4 }')
  width=$(echo "$geometry" | awk '/Width:/ { print $2 }')
  height=$(echo "$geometry" | awk '/Height:/ { print $2 }')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  # shellcheck disable=SC2086 # four numbers
  set -- $extents
  [ $# -eq 4 ] || fail "the window manager gave no frame extents: $extents"
  screen_width=$(xwininfo -root | awk '/Width:/ { print $2 }')
  screen_height=$(xwininfo -root | awk '/Height:/ { print $2 }')
  frame_left=$((x - $1)); frame_right=$((x + width + $2))
  frame_top=$((y - $3)); frame_bottom=$((y + height + $4))
  echo "frame from ($frame_left,$frame_top) to ($frame_right,$frame_bottom) on a ${screen_width}x$screen_height screen"
  [ "$frame_left" -ge 0 ] && [ "$frame_top" -ge 0 ] || fail "the frame starts off the screen"
  [ "$frame_right" -le "$screen_width" ] && [ "$frame_bottom" -le "$screen_height" ] || fail "the frame ends off the screen"
}

# Waits for the program to end after its farewell box and checks that it
# ended with status 0; `status` is left set.
program_ended_after_farewell() {
  wait_while "$limit" "the program to end after its farewell box" running "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
