#!/bin/sh
# Starts a command and waits up to 30 s for a window of the given name on the
# X display (DISPLAY), then ends the command; the exit status is 0 when the
# window showed. WHAT names the program in what it says.
#   window_shows.sh CAPTION WHAT COMMAND [ARG...]
[ $# -ge 3 ] || { echo "usage: window_shows.sh CAPTION WHAT COMMAND [ARG...]" >&2; exit 2; }
. "$(dirname "$0")/../tests/support/wait_until.sh"

fail() { echo "$*" >&2; kill "$pid"; exit 1; }

caption=$1 what=$2
shift 2
"$@" &
pid=$!
wait_until 30 "a window of $what" quietly xdotool search --name "^$caption\$"
echo "$what showed its window"
kill "$pid"
exit 0
