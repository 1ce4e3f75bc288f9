#!/usr/bin/env bash
# Builds the calculator for the browser (WebAssembly) on Debian 13 or 12,
# and tests it in Chromium.
#
#   scripts/web.sh              installs what is missing, builds Qt and ICU
#                               for WebAssembly once (the cache below), then
#                               the program and its calculation tests
#                               (build-web/), and makes the page in
#                               build-web/page/: index.html and what it loads
#   scripts/web.sh --test       the same, then runs the calculation tests
#                               under node and drives the page in Chromium,
#                               headless, through WebDriver
#   scripts/web.sh --libraries  only Qt and ICU for WebAssembly (the cache)
#   scripts/web.sh --bench      the build with the benchmarks, then the page's
#                               first frame against a bare Qt window's
#                               (bench/web_first_paint.py)
#
# Any static web server can serve build-web/page/, for instance
#   python3 -m http.server -d build-web/page 8000
# and then http://localhost:8000/ in a browser. A server sends .wasm files
# as application/wasm (Python's does), and may send them compressed (gzip or
# brotli), which the figures of the README count with.
#
# Qt and ICU come from Debian 13's own source packages (qt6-base and icu, at
# the versions of its qt6-base-dev and libicu-dev, so that the Qt tools that
# build the program are of the same version), and emscripten is Debian 13's:
# Debian 12's emscripten is too old for any Qt 6 on WebAssembly. On Debian
# 12, run as root, the script runs itself in a fresh Debian 13 root
# (scripts/in_fresh_root.sh trixie, which needs debootstrap, installed here
# when missing): the cache below and build-web/ are this machine's folders,
# seen inside the root, where the page is made. They are built into
# ENERGY_WEB_CACHE (default /var/cache/energy-savings-web), one folder per
# pair of versions, qt-VERSION-icu-VERSION/, which later runs reuse; the
# build trees are removed once that folder is complete.
#
# Environment knobs: ENERGY_JOBS (build jobs, default: number of cores),
# ENERGY_WEB_CACHE.
set -euo pipefail
# Its jobs are in pieces of their own, sourced here: building Qt and ICU for
# another target (cross_qt_icu.sh, with WebAssembly as the target) without
# the parts of Qt the program never uses (qt_unused.sh), ICU's
# data cut to what the program reads (web_icu_data.sh), and the checks in
# the browser (web_checks.sh).
SCRIPTS="$(dirname "${BASH_SOURCE[0]}")"
source "$SCRIPTS/common.sh"
source "$SCRIPTS/cross_qt_icu.sh"
source "$SCRIPTS/qt_unused.sh"
source "$SCRIPTS/icu_data_cut.sh"
source "$SCRIPTS/web_icu_data.sh"
source "$SCRIPTS/web_checks.sh"

usage='usage: scripts/web.sh [--test | --libraries | --bench]'
JOBS="${ENERGY_JOBS:-$(nproc)}"
BUILD_DIR="$REPO_ROOT/build-web"
PAGE_DIR="$BUILD_DIR/page"
WEB_CACHE="${ENERGY_WEB_CACHE:-/var/cache/energy-savings-web}"

# This script with the same arguments in a fresh Debian 13 root, the cache
# of Qt and ICU for WebAssembly and build-web/ this machine's folders seen
# inside it; ends this script with the status of that run. Not on Debian 13
# and not as root, it can only say what to do.
through_debian13_root() {
    [ "$(id -u)" -eq 0 ] ||
        die "the browser build needs Debian 13's emscripten: run this on Debian 13, or as root here, where it builds in a fresh Debian 13 root"
    ensure_packages <(echo debootstrap)
    step "Building for the browser in a fresh Debian 13 root (emscripten 3.1, Qt 6.8); build-web/ and $WEB_CACHE are this machine's"
    ENERGY_WEB_CACHE="$WEB_CACHE" exec "$SCRIPTS/in_fresh_root.sh" \
        --bind "$WEB_CACHE" --bind "$BUILD_DIR:/src/energy-savings/build-web" \
        trixie -- scripts/web.sh "$@"
}

# Debian's emscripten keeps its system libraries prebuilt in a cache it
# never writes to; a library it lacks for the program's settings is built
# into a writable cache of its own, beside Qt's.
emscripten_settings() {
    export EMSDK=/usr/share/emscripten
    local prebuilt
    prebuilt="$(env -u EM_CACHE -u EM_FROZEN_CACHE em-config CACHE)"
    export EM_CACHE="$WEB_CACHE/emscripten-$(source_version emscripten)"
    export EM_FROZEN_CACHE=0
    if [ ! -e "$EM_CACHE/sysroot" ]; then
        step "Copying emscripten's prebuilt system libraries to a writable cache ($EM_CACHE)"
        mkdir -p "$EM_CACHE"
        cp -a "$prebuilt/." "$EM_CACHE/"
    fi
}

# WebAssembly as the target of cross_qt_icu.sh: static (a page loads one
# module), without threads (they would need the page's server to send
# cross-origin isolation headers), Qt built for size, since every byte
# travels to the browser, and without ICU: Qt's own locale code serves
# Qt, and the program's ICU holds only what the program reads.
web_target() {
    CROSS_TARGET=WebAssembly
    CROSS_CACHE="$WEB_CACHE"
    CROSS_TOOLCHAIN="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
    CROSS_ICU_PLATFORM_LIKE=linux
    CROSS_ICU_OPTIONS=(--host=wasm32-unknown-emscripten --enable-static --disable-shared
        CC=emcc CXX=em++ AR=emar RANLIB=emranlib CFLAGS=-Os CXXFLAGS=-Os)
    CROSS_QT_OPTIONS=(-DBUILD_SHARED_LIBS=OFF
        -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
        -DFEATURE_thread=OFF -DFEATURE_icu=OFF -DFEATURE_optimize_size=ON
        -DFEATURE_xml=OFF)
    leave_out_unused_qt
    CROSS_CACHE_KEY="$(cross_options_key)"
}

# The program and its calculation tests for WebAssembly, in build-web/;
# with the benchmarks in bench mode.
build_program() {
    local bench=OFF
    [ "$mode" != bench ] || bench=ON
    fresh_if_other_build "$BUILD_DIR" "$QT_PREFIX"
    step "Configuring the browser build (build-web/)"
    cmake "${FRESH[@]}" -G Ninja -S "$REPO_ROOT" -B "$BUILD_DIR" \
        -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$CROSS_TOOLCHAIN" \
        -DCMAKE_FIND_ROOT_PATH="$QT_PREFIX;$ICU_PREFIX" \
        -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
        -DENERGY_WEB_ICU_DATA="$ICU_DATA_FILE" \
        -DENERGY_WEB_PAGE="$PAGE_DIR" \
        -DENERGY_BUILD_BENCH="$bench" ||
        die "CMake configuration of the browser build failed"
    step "Building the program and its calculation tests for the browser"
    local start=$SECONDS
    cmake --build "$BUILD_DIR" -j "$JOBS" || die "the browser build failed"
    step "The browser build took $((SECONDS - start)) s"
}

main() {
    cd "$REPO_ROOT"
    read_mode_option "$usage" test libraries bench -- "$@"
    if [ "$(debian_release)" != trixie ]; then through_debian13_root "$@"; fi
    ensure_packages scripts/packages-web.txt
    emscripten_settings
    web_target
    cross_versions
    cross_libraries
    [ "$mode" != libraries ] || return 0

    cut_icu_data
    build_program
    page_sizes
    case "$mode" in
    test) checks_in_browser ;;
    bench)
        step "The page's first frame against a bare Qt window's (bench/web_first_paint.py)"
        python3 bench/web_first_paint.py "$BUILD_DIR"
        ;;
    esac
}

main "$@"
