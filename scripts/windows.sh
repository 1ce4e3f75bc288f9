#!/usr/bin/env bash
# Builds the calculator for 64-bit Windows on Debian 12 or 13, and tests it
# under Wine.
#
#   scripts/windows.sh            installs what is missing, builds Qt and ICU
#                                 for Windows once (the cache below), then the
#                                 program and its tests (build-windows/), and
#                                 makes in build-windows/ the portable zip
#                                 energy-savings-VERSION-windows-x64.zip,
#                                 the installer
#                                 energy-savings-VERSION-windows-x64-setup.exe
#                                 and the MSI for installs per machine
#                                 energy-savings-VERSION-windows-x64.msi
#   scripts/windows.sh --test     the same, then runs the calculation and
#                                 window tests under Wine on a private Xvfb
#                                 screen
#   scripts/windows.sh --libraries  only Qt and ICU for Windows (the cache)
#   scripts/windows.sh --pictures   builds as without options, then takes
#                                 pictures of the packaged program under Wine
#                                 in Qt's windows11 and windowsvista styles,
#                                 at 100 % and 200 %, light and dark
#                                 (build-windows/pictures/)
#
# With the maker's code-signing certificate (ENERGY_SIGN_PFX, its password in
# ENERGY_SIGN_PASSWORD; scripts/windows_sign.sh), the program, its DLLs, the
# uninstaller and the installer carry its Authenticode signature; without
# it, they are unsigned.
#
# Qt and ICU come from Debian's own source packages of the running release
# (qt6-base and icu, the versions of this machine's qt6-base-dev and
# libicu-dev, so that the Qt tools on this machine and the Qt for Windows are
# the same version). A deb-src entry is added beside the deb entries apt
# already uses where apt-get source needs one. They are built into
# ENERGY_WINDOWS_CACHE (default /var/cache/energy-savings-windows), one folder
# per pair of versions and set of build options, qt-VERSION-icu-VERSION-KEY/
# (KEY a short hash of the options), which later runs reuse; the build trees
# are removed once that folder is complete.
#
# The release is built on Debian 13: Qt 6.8 (a long-term release of Qt) and
# ICU 76, tested under Wine 10. On Debian 12, run as root, the script runs
# itself in a fresh Debian 13 root (scripts/in_fresh_root.sh trixie, which
# needs debootstrap, installed here when missing), so that there is one
# release build whatever machine makes it: the cache above and build-windows/
# are this machine's folders, seen inside the root, where the build, the
# zip, the installer and the screenshot are kept (a build-windows/ of a
# build on Debian 12 itself is removed first). Not as root, or with
# ENERGY_WINDOWS_HERE=1, it builds on Debian 12 itself, with Debian 12's Qt
# 6.4.2 (no longer maintained by Qt) and ICU 72 under Wine 8: not the
# release.
#
# Environment knobs: ENERGY_JOBS (build jobs, default: number of cores),
# ENERGY_WINDOWS_CACHE, ENERGY_WINDOWS_HERE, ENERGY_SIGN_PFX,
# ENERGY_SIGN_PASSWORD, ENERGY_SIGN_TIMESTAMP_URL.
set -euo pipefail
# Its jobs are in pieces of their own, sourced here: building Qt and ICU for
# another target (cross_qt_icu.sh, with Windows as the target) without the
# parts of Qt the program never uses (qt_unused.sh), ICU's data
# cut to what the program reads and its check (windows_icu_data.sh), the zip
# and the installer (windows_package.sh) and the MSI (windows_msi.sh), their
# signatures (windows_sign.sh), the checks under Wine (windows_checks.sh,
# the MSI's windows_msi_checks.sh), pictures of its styles (windows_pictures.sh).
SCRIPTS="$(dirname "${BASH_SOURCE[0]}")"
source "$SCRIPTS/common.sh"
source "$SCRIPTS/cross_qt_icu.sh"
source "$SCRIPTS/qt_unused.sh"
source "$SCRIPTS/icu_data_cut.sh"
source "$SCRIPTS/windows_icu_data.sh"
source "$SCRIPTS/windows_package.sh"
source "$SCRIPTS/windows_sign.sh"
source "$SCRIPTS/windows_checks.sh"
source "$SCRIPTS/windows_msi.sh"
source "$SCRIPTS/windows_msi_checks.sh"
source "$SCRIPTS/windows_pictures.sh"

usage='usage: scripts/windows.sh [--test | --libraries | --pictures]'
JOBS="${ENERGY_JOBS:-$(nproc)}"
TRIPLET=x86_64-w64-mingw32
TOOLCHAIN="$REPO_ROOT/cmake/windows-x64-mingw.cmake"
BUILD_DIR="$REPO_ROOT/build-windows"

# A build-windows/ made on this machine itself rather than in a root (its
# CMake cache names another source folder) is removed: the root's build
# takes its place.
forget_build_here() {
    local source
    source="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null || true)"
    if [ -n "$source" ] && [ "$source" != /src/energy-savings ]; then
        step "Removing build-windows/, a build made on this machine itself ($source)"
        rm -rf "$BUILD_DIR"
    fi
}

# This script with the same arguments in a fresh Debian 13 root, the
# cache of Qt and ICU for Windows and build-windows/ this machine's folders
# seen inside it; ends this script with the status of that run.
through_debian13_root() {
    local cache="${ENERGY_WINDOWS_CACHE:-/var/cache/energy-savings-windows}"
    ensure_packages <(echo debootstrap)
    forget_build_here
    local folders=(--bind "$cache" --bind "$BUILD_DIR:/src/energy-savings/build-windows")
    if [ -n "${ENERGY_SIGN_PFX:-}" ]; then
        # The maker's certificate, seen inside the root in a folder of its own.
        local certificate
        certificate="$(realpath -e -- "$ENERGY_SIGN_PFX" 2>/dev/null)" && [ -f "$certificate" ] ||
            die "ENERGY_SIGN_PFX names no file: $ENERGY_SIGN_PFX"
        folders+=(--bind "$(dirname "$certificate"):/run/energy-savings-certificate")
        export ENERGY_SIGN_PFX="/run/energy-savings-certificate/$(basename "$certificate")"
    fi
    step "Building for Windows in a fresh Debian 13 root (Qt 6.8, the release); build-windows/ and $cache are this machine's"
    ENERGY_WINDOWS_CACHE="$cache" exec "$SCRIPTS/in_fresh_root.sh" "${folders[@]}" \
        trixie -- scripts/windows.sh "$@"
}

# Windows as the target of cross_qt_icu.sh. Qt without ICU: on Windows it
# takes collation, case and code pages from the system, as Qt's own Windows
# builds do, and the program alone uses ICU. ICU built for size, as static
# libraries, of which the programs keep only what they use (each function
# and datum a section of its own, which the link drops when unused:
# icu_linked_in); its data a DLL of its own (icu_data_dll), which
# windows_icu_data.sh cuts and whose full version the locale sweep compares
# with. Debian's source of Qt leaves out the tablet (wintab) headers;
# DirectWrite's font engine of Qt 6.4 builds only with Direct2D on.
windows_target() {
    CROSS_TARGET=Windows
    CROSS_CACHE="${ENERGY_WINDOWS_CACHE:-/var/cache/energy-savings-windows}"
    CROSS_TOOLCHAIN="$TOOLCHAIN"
    local sections="-Os -ffunction-sections -fdata-sections"
    CROSS_ICU_OPTIONS=(--host="$TRIPLET" --disable-shared --enable-static
        CC="$TRIPLET-gcc-posix" CXX="$TRIPLET-g++-posix" CFLAGS="$sections" CXXFLAGS="$sections")
    CROSS_ICU_FINISH=icu_data_dll
    CROSS_QT_OPTIONS=(-DBUILD_SHARED_LIBS=ON
        -DFEATURE_icu=OFF
        -DFEATURE_tabletevent=OFF
        -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF)
}

# Of the parts of Qt the program never uses (UNUSED_QT_WIDGETS), those that
# Qt's own Windows code needs: the Windows styles (the plugin
# qmodernwindowsstyle, windows11 and windowsvista) include the combo box,
# command link button, graphics view, list, tree and table views and the
# input dialog (which Qt makes only with the spin box), look for them among
# the widgets they polish, and draw tab bars, tab widgets and tool bars
# without asking whether Qt has them; windows11 asks the application for
# its style sheet, which Qt has only with style sheets; the Windows
# clipboard hands images over as BMP.
QT_WIDGETS_OF_WINDOWS=(combobox commandlinkbutton graphicsview listview treeview tableview
    inputdialog spinbox tabbar tabwidget toolbar style_stylesheet imageformat_bmp)

# Qt for Windows built for size (-Os), as the page's is, and without the
# parts of Qt the program never uses but those Qt's Windows code needs; the
# cache of the full Qt of before stays for the runs that still use it.
windows_qt_for_size() {
    CROSS_QT_OPTIONS+=(-DFEATURE_optimize_size=ON)
    leave_out_unused_qt "${QT_WIDGETS_OF_WINDOWS[@]}"
    CROSS_CACHE_KEY="$(cross_options_key)"
}

# The folder of one of the MinGW runtime's DLLs.
runtime_folder() { dirname "$("$TRIPLET-g++-posix" -print-file-name="$1")"; }

# The program's version and package name, and the folders Windows finds the
# DLLs in when the build runs its programs under Wine: Qt's, ICU's (its cut
# data first, which the package ships: cut_icu_data) and the MinGW
# runtime's.
program_settings() {
    VERSION="$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
    [ -n "$VERSION" ] || die "no version found in CMakeLists.txt"
    PACKAGE="energy-savings-$VERSION-windows-x64"
    DLL_FOLDERS="$QT_PREFIX/bin:$ICU_DATA_FOLDER:$ICU_PREFIX/bin:$ICU_PREFIX/lib:$(runtime_folder libstdc++-6.dll):$(runtime_folder libwinpthread-1.dll)"
}

# ICU's full data as a DLL of its own, as ICU's shared build makes it
# (icudtNN.dll in ICU_PREFIX/bin, whose one export icudtNN_dat is the data),
# and its import library (libicudt.dll.a in ICU_PREFIX/lib), which ICU's
# static libraries in the programs link against: made from the data
# Debian's source holds ready-made (icudtNNl.dat, which build_icu keeps)
# with Debian's genccode, a few seconds, where ICU's shared build would
# compile all of ICU a second time.
icu_data_dll() {
    local dat name work
    dat="$(find "$ICU_PREFIX/share/icu-data" -maxdepth 1 -name 'icudt*l.dat' | head -n 1)"
    [ -n "$dat" ] || die "no ICU data (icudt*l.dat) in $ICU_PREFIX/share/icu-data"
    name="$(basename "$dat" l.dat)"
    step "Making ICU's data DLL for Windows ($ICU_PREFIX/bin/$name.dll)"
    work="$(mktemp -d)"
    mkdir -p "$ICU_PREFIX/bin" "$ICU_PREFIX/lib"
    (cd "$work" && genccode -a gcc-mingw64 -e "$name" -d . "$dat" >/dev/null &&
        "$TRIPLET-gcc-posix" -shared -o "$ICU_PREFIX/bin/$name.dll" "${name}l_dat.S" \
            -Wl,--out-implib,"$ICU_PREFIX/lib/libicudt.dll.a") ||
        die "making ICU's data DLL failed (in $work)"
    rm -rf "$work"
}

# The CMake options of the program's build that link ICU's code into the
# programs from ICU's static libraries, only the sections they use, and
# leave ICU's data to its DLL (cmake/EnergyIcu.cmake), into ICU_LINKED_IN.
icu_linked_in() {
    ICU_LINKED_IN=(-DICU_UC_LIBRARY_RELEASE="$ICU_PREFIX/lib/libsicuuc.a"
        -DICU_I18N_LIBRARY_RELEASE="$ICU_PREFIX/lib/libsicuin.a"
        -DENERGY_ICU_DATA_LIBRARY="$ICU_PREFIX/lib/libicudt.dll.a"
        "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections")
    local library
    for library in libsicuuc.a libsicuin.a libicudt.dll.a; do
        [ -e "$ICU_PREFIX/lib/$library" ] || die "ICU for Windows has no $library in $ICU_PREFIX/lib"
    done
}

# The program and its tests for Windows, in build-windows/; CMake runs the
# build's own programs and the tests under Wine (scripts/wine_run.sh).
build_program() {
    step "Configuring the Windows build (build-windows/)"
    local wine_run=("$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine" "$DLL_FOLDERS") emulator
    emulator="$(IFS=';'; printf '%s' "${wine_run[*]}")"
    icu_linked_in
    fresh_if_other_build "$BUILD_DIR" "$QT_PREFIX"
    cmake "${FRESH[@]}" -G Ninja -S "$REPO_ROOT" -B "$BUILD_DIR" \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_FIND_ROOT_PATH="$QT_PREFIX;$ICU_PREFIX" \
        -DCMAKE_BUILD_TYPE=Release \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
        -DENERGY_WINDOWS_PACKAGE="$BUILD_DIR/$PACKAGE" "${ICU_LINKED_IN[@]}" ||
        die "CMake configuration of the Windows build failed"
    step "Building the program and its tests for Windows"
    local start=$SECONDS
    cmake --build "$BUILD_DIR" -j "$JOBS" || die "the Windows build failed"
    step "The Windows build took $((SECONDS - start)) s"
}

main() {
    cd "$REPO_ROOT"
    read_mode_option "$usage" test libraries pictures -- "$@"
    if windows_build_in_debian13_root; then through_debian13_root "$@"; fi
    if [ "$(debian_release)" = bookworm ]; then
        step "Building with Debian 12's Qt 6.4 here: not the release, which is built on Debian 13 (as root this script builds it in a Debian 13 root)"
    fi
    ensure_packages scripts/packages-windows.txt
    [ "$mode" = libraries ] || check_signing_certificate
    windows_target
    windows_qt_for_size
    cross_versions
    cross_libraries
    [ "$mode" != libraries ] || return 0

    cut_icu_data
    program_settings
    build_program
    stage_package
    sign_program
    make_zip
    make_installer
    if [ "$mode" = pictures ]; then style_pictures; return; fi
    make_msi
    sign_installers
    [ "$mode" = test ] || return 0

    local status=0
    make_wine_locale
    write_program_under_wine
    tests_under_wine || status=$?
    locale_sweep_under_wine || status=1
    example_under_wine || status=1
    uia_walk_under_wine || status=1
    installer_under_wine || status=1
    msi_under_wine || status=1
    signing_under_wine || status=1
    return "$status"
}

main "$@"
