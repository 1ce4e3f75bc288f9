#!/usr/bin/env bash
# Installs what is missing, builds the calculator program in build/ and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

ensure_packages scripts/packages-build.txt
# Only the program itself: the tests and benchmarks are built by scripts/test.sh
# and scripts/bench.sh.
configure_and_build default energy-savings

program=build/ui/energy-savings
[ -x "$program" ] || die "the build finished but made no program $program"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    die "there is no display to show the window on (DISPLAY is not set).
       To try the calculator on a virtual screen, run:  xvfb-run -a scripts/run.sh"
fi

step "Starting $program"
exec "$program"
