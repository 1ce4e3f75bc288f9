#!/bin/sh
# Starts the program unpacked from the package on an X display and waits
# until its main window is mapped, then stops it. Needs DISPLAY (see
# with_x_display.sh).
#   start_installed_program.sh ROOT_DIR
set -eu
root=$1
caption="Brenholm - Energy Savings Calculator"
limit=30

fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/../support/wait_until.sh"

program="$root/usr/bin/energy-savings"
[ -x "$program" ] || fail "$program is missing"
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# Other tests may show the same window on this display at the same time: only
# a window of this process counts.
our_mapped_window() {
  for window in $(xwininfo -root -tree | grep -F "\"$caption\":" | awk '{print $1}'); do
    if xprop -id "$window" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" &&
       xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

window=$(wait_until --while-alive "$pid" "the installed program" "$limit" \
  "its window \"$caption\" to map" our_mapped_window)
echo "window $window \"$caption\" is mapped"
xwininfo -id "$window" | grep -E 'Width|Height|Map State'
