#!/bin/sh
# Starts a command and waits up to 30 s for a window of the given name on the
# X display (DISPLAY), then ends the command; the exit status is 0 when the
# window showed. WHAT names the program in what it says.
#   window_shows.sh CAPTION WHAT COMMAND [ARG...]
[ $# -ge 3 ] || { echo "usage: window_shows.sh CAPTION WHAT COMMAND [ARG...]" >&2; exit 2; }
caption=$1 what=$2
shift 2
"$@" &
pid=$!
waited=0
while [ "$waited" -lt 300 ]; do
    if xdotool search --name "^$caption\$" >/dev/null 2>&1; then
        echo "$what showed its window"; kill $pid; exit 0
    fi
    sleep 0.1
    waited=$((waited + 1))
done
echo "$what showed no window in 30 s" >&2; kill $pid; exit 1
