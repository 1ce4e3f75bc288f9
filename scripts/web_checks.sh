# shellcheck shell=bash
# The checks of the browser build (web.sh --test): the calculation tests
# under node and the walk through the page in headless Chromium
# (tests/web/walk.py), whose screenshots and browser console of a failed
# check go to build-web/web-test-output/. Sourced by web.sh, after
# common.sh; never run. web.sh sets what these read: BUILD_DIR
# (build-web/), PAGE_DIR (build-web/page/).

# The calculation's Qt Test programs (tests/calc), built for WebAssembly,
# each run by node (CMake's emulator for the build), with ICU's data cut as
# the page carries it. Returns non-zero when any failed.
calculation_tests_under_node() {
    timed_check "Running the calculation tests under node (build-web/)" "The tests under node" \
        ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error
}

# The walk of tests/web/walk.py over build-web/page/, into a fresh output
# folder.
browser_walk() {
    local output="$BUILD_DIR/web-test-output"
    rm -rf "$output"
    mkdir -p "$output"
    timed_check "The calculator in headless Chromium, walked by keys (tests/web/walk.py)" "The walk" \
        python3 "$REPO_ROOT/tests/web/walk.py" "$PAGE_DIR" "$output"
}

checks_in_browser() {
    local status=0
    calculation_tests_under_node || status=1
    browser_walk || status=1
    [ "$status" -eq 0 ] || die "checks in the browser failed (screenshots and consoles: build-web/web-test-output/)"
}
