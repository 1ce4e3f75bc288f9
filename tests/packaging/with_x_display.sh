#!/bin/sh
# Runs a command on an X display: the one of the test run when DISPLAY names
# a working one, otherwise a private Xvfb that lives as long as the command.
# Xvfb picks a free display number itself (-displayfd), so tests running at
# the same time never fight over one.
#   with_x_display.sh COMMAND [ARG...]
set -eu
if [ -n "${DISPLAY:-}" ] && xwininfo -root >/dev/null 2>&1; then
  exec "$@"
fi

scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT INT TERM

waited=0
until [ -s "$scratch/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$waited" -ge 100 ]; then
    cat "$scratch/xvfb.log" >&2
    echo "FAIL: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
