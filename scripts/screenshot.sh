#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture in the README: the calculator window
# with its frame, under the openbox window manager on a private Xvfb screen
# (tests/desktop/on_desktop.sh), after the first worked example is typed with
# real keys (xdotool) and Calculate is pressed:
#   size 1,000,000 BTU/hour, rate $10 per 1,000,000 BTU, efficiency 80 %,
#   24 hours a day, 365 days a year, cost $219,000
#   -> $109,500.00 a year, $547,500.00, $1,095,000.00 and $1,642,500.00
#      over 5, 10 and 15 years.
# Installs what is missing and builds the program first.
#   scripts/screenshot.sh [OUTPUT.png]     (default: docs/screenshot.png)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$REPO_ROOT/tests/support/wait_until.sh"

caption='Brenholm - Energy Savings Calculator'
limit=20 # seconds to wait for the window and for each picture to settle

# The time in tenths of a second that `what` has been waited for ($2); fails after the limit.
check_wait() {
    [ "$2" -lt $((limit * 10)) ] || die "$1: nothing after ${limit} s"
}

# How a wait (wait_until.sh) that runs out ends this script.
fail() { die "$@"; }

# The screen area of the window's frame: WIDTHxHEIGHT+X+Y, from the window's
# place and the frame the window manager drew around it (_NET_FRAME_EXTENTS:
# left, right, top, bottom).
frame_geometry() {
    local info x y width height
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    width=$(awk '/Width:/ { print $2 }' <<<"$info")
    height=$(awk '/Height:/ { print $2 }' <<<"$info")
    # shellcheck disable=SC2046 # four numbers
    set -- $(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ $# -eq 4 ] || die "the window manager gave the window no frame extents"
    echo "$((width + $1 + $2))x$((height + $3 + $4))+$((x - $1))+$((y - $3))"
}

# Whether pictures $2 and $3 differ in more than $1 pixels.
differ_in_more_than() {
    local count
    count=$(compare -metric AE "$2" "$3" null: 2>&1 >/dev/null || true)
    awk -v count="$count" -v most="$1" 'BEGIN { exit !(count + 0 > most) }'
}

# Pictures of the frame, every half second, until two in a row differ in no
# more than a blinking text cursor; the last one is left in $1.
wait_until_still() {
    local previous="$scratch/previous.png" waited=0
    import -window root -crop "$geometry" +repage "$previous"
    while :; do
        sleep 0.5
        import -window root -crop "$geometry" +repage "$1"
        differ_in_more_than 100 "$previous" "$1" || return 0
        mv "$1" "$previous"
        waited=$((waited + 5))
        check_wait "a still picture of the window" "$waited"
    done
}

# The program's window named $caption, printed once it is the active one.
active_window_of() {
    local window
    window=$(xdotool search --onlyvisible --pid "$1" --name "^$caption\$" 2>/dev/null | head -n 1) &&
        [ -n "$window" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && printf '%s\n' "$window"
}

# What the program said on its way out.
program_errors() { cat "$scratch/stderr"; }

# A picture of the window after Calculate, once it differs from $1 by more
# than a text cursor: the results panel has filled.
calculated_differs_from() {
    import -window root -crop "$geometry" +repage "$scratch/calculated.png" &&
        differ_in_more_than 1000 "$1" "$scratch/calculated.png"
}

# On the desktop that on_desktop.sh made: the program, the keys, the picture.
take_screenshot() {
    local program=$1 output=$2 window
    scratch=$(mktemp -d)
    "$program" 2>"$scratch/stderr" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

    window=$(wait_until --while-alive "$pid" "the program" --detail program_errors "$limit" \
        "the active window \"$caption\"" active_window_of "$pid")
    geometry=$(frame_geometry "$window")

    # The keyboard starts in the Size box; Tab goes down the boxes.
    local entry
    for entry in 1,000,000 10 80 24 365; do
        xdotool type --delay 20 "$entry"
        xdotool key Tab
    done
    xdotool type --delay 20 219,000
    wait_until_still "$scratch/typed.png"

    # Calculate (Alt+C); the results panel fills with the savings table.
    xdotool key alt+c
    wait_until "$limit" "the results of Calculate" calculated_differs_from "$scratch/typed.png"
    wait_until_still "$scratch/still.png"
    mv "$scratch/still.png" "$output"
    step "Saved $output ($(identify -format '%wx%h' "$output") pixels, the frame of the window)"
}

if [ "${1:-}" = --on-desktop ]; then
    shift
    take_screenshot "$@"
    exit 0
fi

cd "$REPO_ROOT"
output=$(realpath -m "${1:-docs/screenshot.png}")
ensure_packages --without-full scripts/packages-build.txt scripts/packages-test.txt
configure_and_build default energy-savings
mkdir -p "$(dirname "$output")"
step "Typing the first worked example under openbox on a private Xvfb screen"
# The window as most users first see it: US English, 100 %, no theme of the
# caller's desktop.
env -u QT_SCALE_FACTOR -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u LANGUAGE LC_ALL=C.UTF-8 \
    ENERGY_SCREEN=1280x1024 \
    sh tests/desktop/on_desktop.sh openbox "$REPO_ROOT/scripts/screenshot.sh" --on-desktop \
    "$REPO_ROOT/build/ui/energy-savings" "$output"
