# shellcheck shell=bash
# Qt's base module and ICU built for another target than this machine, from
# Debian's own source packages of the running release (qt6-base and icu, at
# the versions of this machine's qt6-base-dev and libicu-dev, so that the Qt
# tools that run here, moc, rcc and uic, are those of the Qt built for the
# target), into a cache that later runs reuse. Sourced (by windows.sh and
# web.sh), after
# common.sh; never run.
#
# What is the target's own, the caller sets before cross_libraries:
#   CROSS_TARGET       the target's name in the messages ("Windows")
#   CROSS_CACHE        the target's cache folder, whose name tells the target
#                      (/var/cache/energy-savings-windows); Qt and ICU go into
#                      one folder of it per pair of versions,
#                      qt-VERSION-icu-VERSION/
#   CROSS_TOOLCHAIN    the CMake toolchain file of the target
#   CROSS_ICU_OPTIONS  (array) ICU's configure options of the target: --host,
#                      the compilers and their flags, shared or static
#   CROSS_QT_OPTIONS   (array) Qt's CMake options of the target: shared or
#                      static, the features of that platform; they come
#                      after the common ones, so they can also turn off one
#                      of those that the target lacks
#   CROSS_CACHE_KEY    (optional) what sets these builds apart from others of
#                      the same versions (a short hash of the options): it
#                      ends the folder's name, qt-VERSION-icu-VERSION-KEY/,
#                      so that a cache built with other options is not taken
#   CROSS_ICU_FINISH   (optional) a function run once ICU is installed,
#                      before the cache counts it complete: what the target
#                      makes of ICU's build (Windows: the DLL of ICU's data)
#   CROSS_ICU_PLATFORM_LIKE  (optional) for a target ICU's configure knows
#                      no platform makefile of (config/mh-unknown): the
#                      platform whose makefile it uses instead (linux)
#   JOBS               build jobs
# cross_versions sets, from this machine's packages, QT_VERSION,
# ICU_VERSION, LIBS (the cache folder of this pair), QT_PREFIX and ICU_PREFIX.

# The Debian source version of what an installed package was built from.
source_version() {
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null ||
        die "package $1 is not installed"
}

# The versions of Qt and ICU to build, those of this machine, and the cache
# folder of that pair.
cross_versions() {
    QT_VERSION="$(source_version qt6-base-dev)"
    ICU_VERSION="$(source_version libicu-dev)"
    LIBS="$CROSS_CACHE/qt-$QT_VERSION-icu-$ICU_VERSION${CROSS_CACHE_KEY:+-$CROSS_CACHE_KEY}"
    QT_PREFIX="$LIBS/qt"
    ICU_PREFIX="$LIBS/icu"
}

# Whether apt knows where to fetch the source of PACKAGE VERSION.
source_known() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | grep -xF "Version: $2" >/dev/null
}

# The one-line deb entries of apt's lists ("deb [options] URI SUITE
# COMPONENT...") for RELEASE or its other suites (RELEASE-updates, ...), as
# deb-src entries.
one_line_source_entries() {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk -v release="$1" '
            # The suite follows the URI, which follows the options, if any.
            function suite_of_entry(    i) {
                for (i = 2; i <= NF; i++) if ($i ~ /\]$/) return $(i + 2)
                return ($2 ~ /^\[/) ? "" : $3
            }
            $1 == "deb" {
                suite = suite_of_entry()
                if (suite == release || index(suite, release "-") == 1) { $1 = "deb-src"; print }
            }' |
        sort -u
}

# The deb822 stanzas of FILE of type deb, enabled, with a suite of RELEASE
# or its other suites, as deb-src stanzas.
# Usage: deb822_source_entries RELEASE FILE
deb822_source_entries() {
    awk -v release="$1" '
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
        END { flush() }' "$2"
}

# The deb822 source entries of every .sources file of apt but OURS.
# Usage: all_deb822_source_entries RELEASE OURS
all_deb822_source_entries() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] && [ "$file" != "$2" ] || continue
        deb822_source_entries "$1" "$file"
    done
}

# FILE.new becomes FILE when it holds something; otherwise it goes.
replace_if_not_empty() {
    if [ -s "$1.new" ]; then mv "$1.new" "$1"; else rm -f "$1.new"; fi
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
    one_line_source_entries "$release" >"$list.new"
    all_deb822_source_entries "$release" "$deb822" >"$deb822.new"
    [ -s "$list.new" ] || [ -s "$deb822.new" ] ||
        die "apt has no deb entry for $release to copy a deb-src entry from"
    replace_if_not_empty "$list"
    replace_if_not_empty "$deb822"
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

# ICU's tools for this machine in WORK/icu-host, which the target's build
# runs to package its data (Debian's source holds it ready-made, icudt*.dat):
# those of Debian's icu-devtools where they are of the same version, which
# libicu-dev brings, so that only the configuration of a build for this
# machine is needed to point at them; otherwise they are built.
# Usage: build_icu_host SOURCE WORK
build_icu_host() {
    local src="$1" work="$2"
    mkdir -p "$work/icu-host"
    (cd "$work/icu-host" &&
        "$src/configure" --disable-tests --disable-samples --disable-extras --disable-icuio >configure.log 2>&1 &&
        make config/icucross.mk config/icucross.inc >>configure.log 2>&1) ||
        { tail -n 30 "$work/icu-host/configure.log" >&2; die "configuring ICU for this machine failed (log: $work/icu-host/configure.log)"; }
    if [ "$(source_version icu-devtools)" = "$ICU_VERSION" ]; then
        step "Using this machine's ICU $ICU_VERSION tools (icu-devtools) for the $CROSS_TARGET data"
        local tool
        mkdir -p "$work/icu-host/bin"
        for tool in $(dpkg -L icu-devtools | grep -E '/s?bin/[^/]+$'); do
            ln -sfn "$tool" "$work/icu-host/bin/${tool##*/}"
        done
    else
        step "Building ICU $ICU_VERSION for this machine (its tools package the $CROSS_TARGET data)"
        (cd "$work/icu-host" && nice -n 10 make -j "$JOBS" >make.log 2>&1) ||
            { tail -n 30 "$work/icu-host/make.log" >&2; die "the ICU build for this machine failed (log: $work/icu-host/make.log)"; }
    fi
}

# ICU for the target, into ICU_PREFIX, built in WORK/icu-TARGET (the
# target's name in lower case). Its build makes none of the tools, nor the
# text I/O library, which neither Qt nor the program uses.
build_icu() {
    local work="$1" src
    src="$(cd "$work" && fetch_source icu "$ICU_VERSION")/source"
    [ -x "$src/configure" ] || die "no configure script in $src"
    if [ -n "${CROSS_ICU_PLATFORM_LIKE:-}" ]; then
        cp "$src/config/mh-$CROSS_ICU_PLATFORM_LIKE" "$src/config/mh-unknown" ||
            die "ICU has no platform makefile config/mh-$CROSS_ICU_PLATFORM_LIKE"
    fi
    build_icu_host "$src" "$work"
    step "Building ICU $ICU_VERSION for $CROSS_TARGET into $ICU_PREFIX"
    local build="$work/icu-${CROSS_TARGET,,}"
    # ICU's static build for MinGW installs its data library (sicudt.a) into
    # the prefix's bin/, which nothing there makes.
    mkdir -p "$build" "$ICU_PREFIX/bin"
    (cd "$build" &&
        "$src/configure" --with-cross-build="$work/icu-host" --prefix="$ICU_PREFIX" \
            --disable-tests --disable-samples --disable-extras --disable-tools --disable-icuio \
            "${CROSS_ICU_OPTIONS[@]}" >configure.log 2>&1 &&
        nice -n 10 make -j "$JOBS" >make.log 2>&1 && make install >install.log 2>&1) ||
        { tail -n 30 "$build/"*.log >&2; die "the ICU build for $CROSS_TARGET failed (logs: $build)"; }
    # ICU's data as Debian's source holds it, ready-made, for a target whose
    # program carries the data itself.
    mkdir -p "$ICU_PREFIX/share/icu-data"
    cp "$src"/data/in/icudt*l.dat "$ICU_PREFIX/share/icu-data/" ||
        die "no ICU data (data/in/icudt*l.dat) in ICU's source $src"
}

# Qt's base module (Core, Gui, Widgets, PrintSupport, Test and the target's
# platform plugin), built with this machine's Qt tools, into QT_PREFIX.
build_qt() {
    local work="$1" src
    src="$(cd "$work" && fetch_source qt6-base "$QT_VERSION")"
    if [ -e "$work/qt-build/build.ninja" ]; then
        step "Going on with the Qt build an earlier run began ($work/qt-build)"
    else
        configure_qt "$src" "$work"
    fi
    step "Building Qt $QT_VERSION for $CROSS_TARGET (about half an hour of CPU time; log: $work/qt-build.log)"
    nice -n 10 cmake --build "$work/qt-build" -j "$JOBS" >>"$work/qt-build.log" 2>&1 ||
        { tail -n 40 "$work/qt-build.log" >&2; die "the Qt build for $CROSS_TARGET failed (log: $work/qt-build.log)"; }
    step "Installing Qt for $CROSS_TARGET into $QT_PREFIX"
    cmake --install "$work/qt-build" >"$work/qt-install.log" 2>&1 ||
        { tail -n 40 "$work/qt-install.log" >&2; die "installing Qt for $CROSS_TARGET failed (log: $work/qt-install.log)"; }
}

# Qt without what the program does not use (SQL, networking, D-Bus,
# Concurrent). Debian's patch that builds androiddeployqt for cross builds
# is turned back off.
configure_qt() {
    local src="$1" work="$2"
    step "Configuring Qt $QT_VERSION for $CROSS_TARGET (log: $work/qt-configure.log)"
    cmake -G Ninja -S "$src" -B "$work/qt-build" \
        -DCMAKE_TOOLCHAIN_FILE="$CROSS_TOOLCHAIN" \
        -DCMAKE_FIND_ROOT_PATH="$ICU_PREFIX" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_androiddeployqt=OFF \
        -DFEATURE_icu=ON -DICU_ROOT="$ICU_PREFIX" \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_printsupport=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON \
        "${CROSS_QT_OPTIONS[@]}" \
        >"$work/qt-configure.log" 2>&1 ||
        { rm -rf "$work/qt-build"; tail -n 40 "$work/qt-configure.log" >&2
          die "configuring Qt for $CROSS_TARGET failed (log: $work/qt-configure.log)"; }
}

# Qt and ICU for the target in the cache, built when missing, at a lower
# priority (nice): beside other work, such as the full gate's other stages,
# they take the cores that work leaves idle. Runs at the same
# time wait for the one that builds them; a run for other versions (Debian
# 12's beside Debian 13's) waits for nothing, as each pair has a lock of its
# own. A build cut short (a machine or a
# session that stopped) goes on where it stopped: the sources and build
# trees stay in LIBS.work until both are installed, and make and ninja build
# only what is missing.
cross_libraries() {
    mkdir -p "$CROSS_CACHE"
    (
        flock 9
        if [ -e "$LIBS/complete" ]; then
            step "Qt $QT_VERSION and ICU $ICU_VERSION for $CROSS_TARGET are in $LIBS"
            exit 0
        fi
        local work="$LIBS.work" start
        mkdir -p "$work" "$LIBS"
        if [ ! -e "$LIBS/icu.complete" ]; then
            start=$SECONDS
            build_icu "$work"
            [ -z "${CROSS_ICU_FINISH:-}" ] || "$CROSS_ICU_FINISH"
            touch "$LIBS/icu.complete"
            step "ICU took $((SECONDS - start)) s"
        fi
        start=$SECONDS
        build_qt "$work"
        step "Qt took $((SECONDS - start)) s"
        touch "$LIBS/complete"
        rm -rf "$work"
    ) 9>"$LIBS.lock"
}
