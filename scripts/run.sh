#!/usr/bin/env bash
# Installs what is missing, builds the calculator program in build/ and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

ensure_packages scripts/packages-build.txt
# Only the program itself: the tests and benchmarks are built by scripts/test.sh
# and scripts/bench.sh.
configure_and_build_target build energy-savings -DCMAKE_BUILD_TYPE=RelWithDebInfo

program=build/ui/energy-savings
if [ ! -x "$program" ]; then
    program="$(find build -path build/CMakeFiles -prune -o -type f -name energy-savings -perm -u+x -print -quit)"
fi
[ -n "$program" ] && [ -x "$program" ] ||
    die "the build finished but made no program 'energy-savings' yet (the calculator window is still being written)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    die "there is no display to show the window on (DISPLAY is not set).
       To try the calculator on a virtual screen, run:  xvfb-run -a scripts/run.sh"
fi

step "Starting $program"
exec "$program"
