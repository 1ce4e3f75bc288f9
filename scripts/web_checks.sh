# shellcheck shell=bash
# The checks of the browser build (scripts/web.sh --test), sourced by
# web.sh: the calculation tests under node, where that piece is there, and
# the walk through the page in headless Chromium (tests/web/walk.py), whose
# screenshots and browser console of a failed check go to
# build-web/web-test-output/.

# Runs CHECK... as one step, then says how long it took and whether it
# passed; returns its status.
# Usage: timed_web_check WHAT CHECK...
timed_web_check() {
    local what="$1" start=$SECONDS status=0
    shift
    step "$what"
    "$@" || status=$?
    if [ "$status" -eq 0 ]; then
        step "$what: passed in $((SECONDS - start)) s"
    else
        step "$what: FAILED (status $status) in $((SECONDS - start)) s"
    fi
    return "$status"
}

# The walk of tests/web/walk.py over build-web/page/, fresh output folder.
browser_walk() {
    local output="$BUILD_DIR/web-test-output"
    rm -rf "$output"
    mkdir -p "$output"
    python3 "$REPO_ROOT/tests/web/walk.py" "$PAGE_DIR" "$output"
}

checks_in_browser() {
    local status=0
    if declare -F calculation_tests_under_node >/dev/null; then
        calculation_tests_under_node || status=1
    fi
    timed_web_check "The calculator in headless Chromium, walked by keys (tests/web/walk.py)" browser_walk ||
        status=1
    [ "$status" -eq 0 ] || die "checks in the browser failed (screenshots and consoles: build-web/web-test-output/)"
}
