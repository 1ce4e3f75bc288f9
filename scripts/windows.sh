#!/usr/bin/env bash
# Builds the calculator for 64-bit Windows on Debian 12 or 13, and tests it
# under Wine.
#
#   scripts/windows.sh            installs what is missing, builds Qt and ICU
#                                 for Windows once (the cache below), then the
#                                 program and its tests (build-windows/), and
#                                 makes in build-windows/ the portable zip
#                                 energy-savings-VERSION-windows-x64.zip and
#                                 the installer
#                                 energy-savings-VERSION-windows-x64-setup.exe
#   scripts/windows.sh --test     the same, then runs the calculation and
#                                 window tests under Wine on a private Xvfb
#                                 screen
#   scripts/windows.sh --libraries  only Qt and ICU for Windows (the cache)
#
# Qt and ICU come from Debian's own source packages of the running release
# (qt6-base and icu, the versions of this machine's qt6-base-dev and
# libicu-dev, so that the Qt tools on this machine and the Qt for Windows are
# the same version). A deb-src entry is added beside the deb entries apt
# already uses where apt-get source needs one. They are built into
# ENERGY_WINDOWS_CACHE (default /var/cache/energy-savings-windows), one folder
# per pair of versions, qt-VERSION-icu-VERSION/, which later runs reuse; the
# build trees are removed once that folder is complete.
#
# Environment knobs: ENERGY_JOBS (build jobs, default: number of cores),
# ENERGY_WINDOWS_CACHE.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

usage='usage: scripts/windows.sh [--test | --libraries]'
mode=build
case "${1:-}" in
'') ;;
--test) mode=test ;;
--libraries) mode=libraries ;;
-h | --help)
    sed -n '2,/^set -euo/s/^# \{0,1\}//p' "$0" | sed '$d'
    exit 0
    ;;
*) die "unknown argument '$1' ($usage)" ;;
esac
[ $# -le 1 ] || die "too many arguments ($usage)"

JOBS="${ENERGY_JOBS:-$(nproc)}"
TRIPLET=x86_64-w64-mingw32
TOOLCHAIN="$REPO_ROOT/cmake/windows-x64-mingw.cmake"
CACHE_ROOT="${ENERGY_WINDOWS_CACHE:-/var/cache/energy-savings-windows}"
BUILD_DIR="$REPO_ROOT/build-windows"

ensure_packages scripts/packages-windows.txt

# The Debian source version of what an installed package was built from.
source_version() {
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null ||
        die "package $1 is not installed"
}
QT_VERSION="$(source_version qt6-base-dev)"
ICU_VERSION="$(source_version libicu-dev)"
LIBS="$CACHE_ROOT/qt-$QT_VERSION-icu-$ICU_VERSION"
QT_PREFIX="$LIBS/qt"
ICU_PREFIX="$LIBS/icu"

# Whether apt knows where to fetch the source of PACKAGE VERSION.
source_known() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | grep -xF "Version: $2" >/dev/null
}

# Adds deb-src entries for this release, copied from the deb entries apt
# already uses (same mirrors, suites, components and signing keys), unless
# apt already knows the source of the given package version.
# Usage: ensure_source_entries PACKAGE VERSION
ensure_source_entries() {
    local package="$1" version="$2" release
    if source_known "$package" "$version"; then
        return 0
    fi
    release="$(debian_release)"
    local list=/etc/apt/sources.list.d/energy-savings-src.list
    local deb822=/etc/apt/sources.list.d/energy-savings-src.sources
    step "Adding deb-src entries for $release beside apt's deb entries ($list, $deb822)"
    # One-line entries: "deb [options] URI SUITE COMPONENT..." of this release.
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk -v release="$release" '
            $1 == "deb" {
                suite = ($2 ~ /^\[/) ? "" : $3
                for (i = 2; i <= NF; i++) if ($i ~ /\]$/) { suite = $(i + 2); break }
                if (suite == release || index(suite, release "-") == 1) { $1 = "deb-src"; print }
            }' | sort -u >"$list.new"
    # deb822 entries: each stanza of type deb with a suite of this release.
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] && [ "$f" != "$deb822" ] || continue
        awk -v release="$release" '
            function flush() {
                if (is_deb && of_release && !disabled) { print stanza; print "" }
                stanza = ""; is_deb = 0; of_release = 0; disabled = 0
            }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ {
                is_deb = ($0 ~ /[[:space:]]deb([[:space:]]|$)/)
                $0 = "Types: deb-src"
            }
            /^Suites:/ {
                for (i = 2; i <= NF; i++)
                    if ($i == release || index($i, release "-") == 1) of_release = 1
            }
            /^Enabled:[[:space:]]*no/ { disabled = 1 }
            { stanza = stanza (stanza == "" ? "" : "\n") $0 }
            END { flush() }' "$f"
    done >"$deb822.new"
    [ -s "$list.new" ] || [ -s "$deb822.new" ] ||
        die "apt has no deb entry for $release to copy a deb-src entry from"
    if [ -s "$list.new" ]; then mv "$list.new" "$list"; else rm -f "$list.new"; fi
    if [ -s "$deb822.new" ]; then mv "$deb822.new" "$deb822"; else rm -f "$deb822.new"; fi
    apt-get "${APT_WAIT[@]}" update -q || die "apt-get update failed after adding the deb-src entries"
    source_known "$package" "$version" ||
        die "apt knows no source of $package $version, the version installed here"
}

# Unpacks Debian's source of PACKAGE VERSION (with Debian's patches) into the
# current folder, unless an earlier run did, and prints its folder.
fetch_source() {
    local package="$1" version="$2"
    local upstream="${version#*:}"
    upstream="${upstream%-*}"
    upstream="${upstream%+dfsg*}"
    local dir
    dir="$(find . -maxdepth 1 -type d -name "$package-$upstream*" | head -n 1)"
    if [ -z "$dir" ]; then
        ensure_source_entries "$package" "$version" >&2
        step "Fetching Debian's source of $package $version" >&2
        apt-get "${APT_WAIT[@]}" source -q "$package=$version" >source-"$package".log 2>&1 ||
            { tail -n 20 source-"$package".log >&2; die "apt-get source $package=$version failed"; }
        dir="$(find . -maxdepth 1 -type d -name "$package-$upstream*" | head -n 1)"
        [ -n "$dir" ] || die "apt-get source $package made no folder $package-$upstream*"
    fi
    printf '%s\n' "$PWD/${dir#./}"
}

# ICU as DLLs: the program and Qt's Core both use ICU, so the two share one
# copy of its data and one default locale. ICU's Windows build packages its
# data (Debian's source holds it ready-made, icudt*.dat) with ICU's own
# tools, run on this machine: those of Debian's icu-devtools where they are
# of the same version, which libicu-dev brings, so that only the
# configuration of a build for this machine is needed to point at them;
# otherwise they are built. The Windows build itself makes none of the
# tools, nor the text I/O library, which neither Qt nor the program uses.
build_icu() {
    local work="$1" src
    src="$(cd "$work" && fetch_source icu "$ICU_VERSION")/source"
    [ -x "$src/configure" ] || die "no configure script in $src"
    mkdir -p "$work/icu-host"
    (cd "$work/icu-host" &&
        "$src/configure" --disable-tests --disable-samples --disable-extras --disable-icuio >configure.log 2>&1 &&
        make config/icucross.mk config/icucross.inc >>configure.log 2>&1) ||
        { tail -n 30 "$work/icu-host/configure.log" >&2; die "configuring ICU for this machine failed (log: $work/icu-host/configure.log)"; }
    if [ "$(source_version icu-devtools)" = "$ICU_VERSION" ]; then
        step "Using this machine's ICU $ICU_VERSION tools (icu-devtools) for the Windows data"
        local tool
        mkdir -p "$work/icu-host/bin"
        for tool in $(dpkg -L icu-devtools | grep -E '/s?bin/[^/]+$'); do
            ln -sfn "$tool" "$work/icu-host/bin/${tool##*/}"
        done
    else
        step "Building ICU $ICU_VERSION for this machine (its tools package the Windows data)"
        (cd "$work/icu-host" && nice -n 10 make -j "$JOBS" >make.log 2>&1) ||
            { tail -n 30 "$work/icu-host/make.log" >&2; die "the ICU build for this machine failed (log: $work/icu-host/make.log)"; }
    fi
    step "Building ICU $ICU_VERSION for Windows into $ICU_PREFIX"
    mkdir -p "$work/icu-windows"
    (cd "$work/icu-windows" &&
        "$src/configure" --host="$TRIPLET" --with-cross-build="$work/icu-host" --prefix="$ICU_PREFIX" \
            --enable-shared --disable-static --disable-tests --disable-samples --disable-extras \
            --disable-tools --disable-icuio \
            CC="$TRIPLET-gcc-posix" CXX="$TRIPLET-g++-posix" CFLAGS=-O2 CXXFLAGS=-O2 \
            >configure.log 2>&1 &&
        nice -n 10 make -j "$JOBS" >make.log 2>&1 && make install >install.log 2>&1) ||
        { tail -n 30 "$work/icu-windows/"*.log >&2; die "the ICU build for Windows failed (logs: $work/icu-windows)"; }
}

# Qt's base module as DLLs (Core, Gui, Widgets, PrintSupport, Test and the
# Windows platform plugin), built with this machine's Qt tools.
build_qt() {
    local work="$1" src
    src="$(cd "$work" && fetch_source qt6-base "$QT_VERSION")"
    if [ -e "$work/qt-build/build.ninja" ]; then
        step "Going on with the Qt build an earlier run began ($work/qt-build)"
    else
        configure_qt "$src" "$work"
    fi
    step "Building Qt $QT_VERSION for Windows (about half an hour of CPU time; log: $work/qt-build.log)"
    nice -n 10 cmake --build "$work/qt-build" -j "$JOBS" >>"$work/qt-build.log" 2>&1 ||
        { tail -n 40 "$work/qt-build.log" >&2; die "the Qt build for Windows failed (log: $work/qt-build.log)"; }
    step "Installing Qt for Windows into $QT_PREFIX"
    cmake --install "$work/qt-build" >"$work/qt-install.log" 2>&1 ||
        { tail -n 40 "$work/qt-install.log" >&2; die "installing Qt for Windows failed (log: $work/qt-install.log)"; }
}

configure_qt() {
    local src="$1" work="$2"
    step "Configuring Qt $QT_VERSION for Windows (log: $work/qt-configure.log)"
    # Debian's source leaves out the tablet (wintab) headers. DirectWrite's
    # font engine of Qt 6.4 builds only with Direct2D on. Debian's patch
    # that builds androiddeployqt for cross builds is turned back off.
    cmake -G Ninja -S "$src" -B "$work/qt-build" \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_FIND_ROOT_PATH="$ICU_PREFIX" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_androiddeployqt=OFF \
        -DFEATURE_icu=ON -DICU_ROOT="$ICU_PREFIX" \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_printsupport=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON \
        >"$work/qt-configure.log" 2>&1 ||
        { rm -rf "$work/qt-build"; tail -n 40 "$work/qt-configure.log" >&2
          die "configuring Qt for Windows failed (log: $work/qt-configure.log)"; }
}

# Qt and ICU for Windows in the cache, built when missing, at a lower
# priority (nice): beside other work, such as the full gate's other stages,
# they take the cores that work leaves idle. Runs at the same
# time wait for the one that builds them. A build cut short (a machine or a
# session that stopped) goes on where it stopped: the sources and build
# trees stay in LIBS.work until both are installed, and make and ninja build
# only what is missing.
ensure_libraries() {
    mkdir -p "$CACHE_ROOT"
    (
        flock 9
        if [ -e "$LIBS/complete" ]; then
            step "Qt $QT_VERSION and ICU $ICU_VERSION for Windows are in $LIBS"
            exit 0
        fi
        local work="$LIBS.work" start
        mkdir -p "$work" "$LIBS"
        if [ ! -e "$LIBS/icu.complete" ]; then
            start=$SECONDS
            build_icu "$work"
            touch "$LIBS/icu.complete"
            step "ICU took $((SECONDS - start)) s"
        fi
        start=$SECONDS
        build_qt "$work"
        step "Qt took $((SECONDS - start)) s"
        touch "$LIBS/complete"
        rm -rf "$work"
    ) 9>"$CACHE_ROOT/.lock"
}

ensure_libraries
[ "$mode" != libraries ] || exit 0

VERSION="$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ -n "$VERSION" ] || die "no version found in CMakeLists.txt"
PACKAGE="energy-savings-$VERSION-windows-x64"
# The folders Windows finds the DLLs in when the build runs its programs
# under Wine: Qt's, ICU's and the MinGW runtime's.
runtime_folder() { dirname "$("$TRIPLET-g++-posix" -print-file-name="$1")"; }
DLL_FOLDERS="$QT_PREFIX/bin:$ICU_PREFIX/bin:$ICU_PREFIX/lib:$(runtime_folder libstdc++-6.dll):$(runtime_folder libwinpthread-1.dll)"
WINE_RUN=("$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine" "$DLL_FOLDERS")

step "Configuring the Windows build (build-windows/)"
emulator="$(IFS=';'; printf '%s' "${WINE_RUN[*]}")"
cmake -G Ninja -S "$REPO_ROOT" -B "$BUILD_DIR" \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_FIND_ROOT_PATH="$QT_PREFIX;$ICU_PREFIX" \
    -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DENERGY_WINDOWS_PACKAGE="$BUILD_DIR/$PACKAGE" ||
    die "CMake configuration of the Windows build failed"
step "Building the program and its tests for Windows"
start=$SECONDS
cmake --build "$BUILD_DIR" -j "$JOBS" || die "the Windows build failed"
step "The Windows build took $((SECONDS - start)) s"

# The DLLs of DLL_FOLDERS that the given programs and DLLs load, and those
# that these load in turn; Windows' own DLLs are not in those folders.
needed_dlls() {
    local -A seen=()
    local queue=("$@") file dll folder
    while [ ${#queue[@]} -gt 0 ]; do
        file="${queue[0]}"
        queue=("${queue[@]:1}")
        while read -r dll; do
            [ -z "${seen[$dll]:-}" ] || continue
            IFS=':' read -r -a folders <<<"$DLL_FOLDERS"
            for folder in "${folders[@]}"; do
                if [ -f "$folder/$dll" ]; then
                    seen[$dll]="$folder/$dll"
                    queue+=("$folder/$dll")
                    printf '%s\n' "$folder/$dll"
                    break
                fi
            done
        done < <("$TRIPLET-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done
}

# The licences of what ships beside the program, in LICENSES/ of the
# package folder.
copy_licences() {
    local licences="$1/LICENSES"
    mkdir -p "$licences"
    cp /usr/share/common-licenses/LGPL-3 "$licences/Qt-LGPL-3.0.txt"
    cp /usr/share/common-licenses/GPL-3 "$licences/GPL-3.0.txt"
    cp "$(ls -d /usr/share/doc/libqt6core6*/copyright | head -n 1)" "$licences/Qt-Debian-copyright.txt"
    cp "$(find "$ICU_PREFIX/share/icu" -name LICENSE | head -n 1)" "$licences/ICU-LICENSE.txt"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/GCC-runtime-copyright.txt"
    cp /usr/share/doc/mingw-w64-common/copyright "$licences/MinGW-w64-copyright.txt"
    cat >"$licences/README.txt" <<TEXT
Brenholm Energy Savings Calculator $VERSION for Windows
Copyright 2026 Brenholm. energy-savings.exe is Brenholm's own program.

It ships with these libraries of others, beside it as DLLs:

- Qt $QT_VERSION (Qt6*.dll and the plugins in platforms\\, styles\\, imageformats\\
  and printsupport\\): GNU Lesser General Public License version 3
  (Qt-LGPL-3.0.txt, which adds to GPL-3.0.txt); Qt-Debian-copyright.txt lists
  the copyright holders and the licences of the code Qt carries. Built from
  Debian's source package qt6-base $QT_VERSION. You may replace these DLLs
  with your own build of the same Qt version.
- ICU $ICU_VERSION (icu*.dll): the Unicode licence in ICU-LICENSE.txt. Built
  from Debian's source package icu $ICU_VERSION.
- The GCC runtime (libstdc++-6.dll, libgcc_s_seh-1.dll): GPL 3 with the GCC
  Runtime Library Exception (GCC-runtime-copyright.txt).
- winpthreads of MinGW-w64 (libwinpthread-1.dll): MIT and BSD style licences
  (MinGW-w64-copyright.txt).
TEXT
}

# The package folder: the program with every DLL and Qt plugin it needs
# beside it, the icon and the licences.
stage_package() {
    local stage="$BUILD_DIR/$PACKAGE"
    step "Putting the program and what it needs into build-windows/$PACKAGE/"
    rm -rf "$stage"
    cmake --install "$BUILD_DIR" --prefix "$stage" >/dev/null || die "installing the Windows build failed"
    local kind plugin
    for kind in platforms styles imageformats printsupport; do
        [ -d "$QT_PREFIX/plugins/$kind" ] || continue
        mkdir -p "$stage/$kind"
        for plugin in "$QT_PREFIX/plugins/$kind"/*.dll; do
            [ -e "$plugin" ] && cp "$plugin" "$stage/$kind/"
        done
    done
    [ -e "$stage/platforms/qwindows.dll" ] || die "Qt's Windows platform plugin is missing from $QT_PREFIX/plugins"
    local dll
    while read -r dll; do
        cp "$dll" "$stage/"
    done < <(needed_dlls "$stage/energy-savings.exe" "$stage"/*/*.dll | sort -u)
    "$TRIPLET-strip" --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
    copy_licences "$stage"
}

make_zip() {
    step "Making build-windows/$PACKAGE.zip"
    rm -f "$BUILD_DIR/$PACKAGE.zip"
    (cd "$BUILD_DIR" && zip -q -r -X "$PACKAGE.zip" "$PACKAGE") || die "making the zip failed"
}

# What the installer installs and its uninstaller removes again, as NSIS
# macros: every file of the package folder and its folders.
installer_file_list() {
    local stage="$BUILD_DIR/$PACKAGE" file folder
    printf '!macro InstallFiles\n'
    while read -r folder; do
        printf '  SetOutPath "$INSTDIR%s"\n' "${folder:+\\${folder//\//\\}}"
        find "$stage/$folder" -maxdepth 1 -type f | sort | while read -r file; do
            printf '  File "%s"\n' "$file"
        done
    done < <(cd "$stage" && find . -type d | sed 's|^\./\{0,1\}||' | sort)
    printf '  SetOutPath "$INSTDIR"\n!macroend\n\n!macro UninstallFiles\n'
    (cd "$stage" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
        printf '  Delete "$INSTDIR\\%s"\n' "${file//\//\\}"
    done
    (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r folder; do
        printf '  RMDir "$INSTDIR\\%s"\n' "${folder//\//\\}"
    done
    printf '!macroend\n'
}

make_installer() {
    step "Making build-windows/$PACKAGE-setup.exe (NSIS)"
    installer_file_list >"$BUILD_DIR/installer-files.nsh"
    makensis -V2 -INPUTCHARSET UTF8 \
        -DVERSION="$VERSION" \
        -DSTAGE="$BUILD_DIR/$PACKAGE" \
        -DOUTFILE="$BUILD_DIR/$PACKAGE-setup.exe" \
        "$REPO_ROOT/packaging/windows/installer.nsi" || die "making the installer failed"
}

stage_package
make_zip
make_installer
[ "$mode" = test ] || exit 0

# The calculation and window tests, each a Windows program run under Wine
# (scripts/wine_run.sh) on a private Xvfb screen, and the packaged program
# driven by keys under openbox, printing through Wine to a private CUPS
# scheduler (tests/windows/).
# Wine takes its regional format from the Linux locale it runs in: the
# German one of the regional format test (tests/calc), made here for Wine
# alone.
if [ ! -d "$BUILD_DIR/locales/de_DE.UTF-8" ]; then
    step "Making the locale de_DE.UTF-8 for Wine (build-windows/locales/)"
    mkdir -p "$BUILD_DIR/locales"
    localedef -i de_DE -f UTF-8 "$BUILD_DIR/locales/de_DE.UTF-8" || die "localedef could not make de_DE.UTF-8"
fi
step "Running the calculation and window tests and the packaged program under Wine on Xvfb"
start=$SECONDS
status=0
# A private screen (tests/packaging/with_x_display.sh), whatever display the
# caller has: Xvfb picks its number itself, beside the other stages' screens.
env -u DISPLAY sh tests/packaging/with_x_display.sh \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error || status=$?
step "The tests under Wine took $((SECONDS - start)) s"

# The packaged program as a user starts it (the DLLs beside it), typed into
# with real keys under openbox on a private Xvfb screen: the first worked
# example and Calculate (scripts/screenshot.sh), ending with a picture.
step "Typing the first worked example into the packaged program under Wine (openbox, Xvfb)"
start=$SECONDS
cat >"$BUILD_DIR/energy-savings-under-wine" <<SCRIPT
#!/bin/sh
# The packaged program under Wine (made by scripts/windows.sh).
exec env -u QT_QPA_PLATFORM "$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine" "" "$BUILD_DIR/$PACKAGE/energy-savings.exe" "\$@"
SCRIPT
chmod +x "$BUILD_DIR/energy-savings-under-wine"
# Its own Wine session, whose desktop is on the desktop's screen.
WINEPREFIX="$BUILD_DIR/wine" wineserver -w 2>/dev/null || true
env -u QT_SCALE_FACTOR LC_ALL=C.UTF-8 ENERGY_SCREEN=1280x1024 \
    sh tests/desktop/on_desktop.sh openbox "$REPO_ROOT/scripts/screenshot.sh" --on-desktop \
    "$BUILD_DIR/energy-savings-under-wine" "$BUILD_DIR/screenshot-wine.png" || status=1
step "The program under Wine took $((SECONDS - start)) s"

# The files a user's Windows holds outside its own system folders and temporary files.
user_files() {
    (cd "$BUILD_DIR/wine/drive_c" &&
        find users "Program Files" ProgramData -path '*/Temp' -prune -o -print 2>/dev/null | sort)
}

# The installer as a user runs it, silently (/S): the program, the
# Start-menu shortcut and the uninstall entry are there, the installed
# program shows its window, and the silent uninstall leaves nothing behind.
check_installer() {
    local wine_run=("$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine" "")
    local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\BrenholmEnergySavings'
    local programs="users/$(id -un)/AppData/Local/Programs/Brenholm Energy Savings"
    local shortcut="users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Brenholm Energy Savings Calculator.lnk"
    local drive="$BUILD_DIR/wine/drive_c" before
    "${wine_run[@]}" cmd /c exit 0 >/dev/null 2>&1 || true
    before="$(user_files)"
    "${wine_run[@]}" "$BUILD_DIR/$PACKAGE-setup.exe" /S || { echo "the silent install failed" >&2; return 1; }
    WINEPREFIX="$BUILD_DIR/wine" wineserver -w 2>/dev/null || true
    [ -f "$drive/$programs/energy-savings.exe" ] || { echo "no program in C:\\$programs" >&2; return 1; }
    [ -f "$drive/$shortcut" ] || { echo "no Start-menu shortcut: C:\\$shortcut" >&2; return 1; }
    "${wine_run[@]}" reg query "$key" /v UninstallString >/dev/null 2>&1 ||
        { echo "no uninstall entry $key" >&2; return 1; }
    echo "installed: the program, the Start-menu shortcut, the uninstall entry"
    # Wine's desktop belongs to the first program of a Wine session: one
    # started before on no screen (the query above) would keep every window
    # of the next program off the screen while the session lasts.
    WINEPREFIX="$BUILD_DIR/wine" wineserver -w 2>/dev/null || true

    # The installed program shows its window.
    local caption='Brenholm - Energy Savings Calculator' window='' waited=0
    env -u DISPLAY sh tests/packaging/with_x_display.sh sh -c '
        "$@" &
        pid=$!
        for i in $(seq 1 300); do
            if xdotool search --name "^'"$caption"'\$" >/dev/null 2>&1; then
                echo "the installed program showed its window"; kill $pid; exit 0
            fi
            sleep 0.1
        done
        echo "the installed program showed no window in 30 s" >&2; kill $pid; exit 1' sh \
        env -u QT_QPA_PLATFORM "${wine_run[@]}" "$drive/$programs/energy-savings.exe" || return 1
    WINEPREFIX="$BUILD_DIR/wine" wineserver -k 2>/dev/null || true

    "${wine_run[@]}" "$drive/$programs/uninstall.exe" /S || { echo "the silent uninstall failed" >&2; return 1; }
    # The uninstaller runs on from a copy of itself in the temporary folder.
    WINEPREFIX="$BUILD_DIR/wine" wineserver -w 2>/dev/null || true
    if "${wine_run[@]}" reg query "$key" >/dev/null 2>&1; then
        echo "the uninstall entry is still there" >&2; return 1
    fi
    local left
    left="$(diff <(printf '%s\n' "$before") <(user_files) | sed -n 's/^> /  /p')"
    [ -z "$left" ] || { printf 'left behind by the uninstall:\n%s\n' "$left" >&2; return 1; }
    echo "uninstalled: nothing left behind"
}
step "Installing silently under Wine, starting the installed program, uninstalling silently"
start=$SECONDS
check_installer || status=1
step "The installer check took $((SECONDS - start)) s"
exit "$status"
