# shellcheck shell=bash
# The checks of the browser build (web.sh --test). Sourced by web.sh, after
# common.sh; never run. web.sh sets what these read: BUILD_DIR (build-web/).

# The calculation's Qt Test programs (tests/calc), built for WebAssembly,
# each run by node (CMake's emulator for the build), with ICU's data cut as
# the page carries it. Returns non-zero when any failed.
calculation_tests_under_node() {
    step "Running the calculation tests under node (build-web/)"
    ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error
}

checks_in_browser() {
    calculation_tests_under_node
}
