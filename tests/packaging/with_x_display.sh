#!/bin/sh
# Runs a command on an X display: the one of the test run when DISPLAY names
# a working one, otherwise a private Xvfb that lives as long as the command.
# Xvfb picks a free display number itself (-displayfd), so tests running at
# the same time never fight over one.
#   with_x_display.sh COMMAND [ARG...]
set -eu
. "$(dirname "$0")/../support/wait_until.sh"
if [ -n "${DISPLAY:-}" ] && xwininfo -root >/dev/null 2>&1; then
  exec "$@"
fi

scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT INT TERM
fail() { cat "$scratch/xvfb.log" >&2; echo "FAIL: $*" >&2; exit 1; }

wait_until --while-alive "$xvfb" Xvfb 10 "Xvfb to open a display" test -s "$scratch/display"
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
