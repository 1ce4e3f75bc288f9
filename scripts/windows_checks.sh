# shellcheck shell=bash
# The checks of the Windows build under Wine (windows.sh --test): the
# calculation and window tests, each a Windows program run under Wine
# (scripts/wine_run.sh) on a private Xvfb screen, and the packaged program
# driven by keys under openbox, printing through Wine to a private CUPS
# scheduler (tests/windows/); the packaged program typed into as a user
# does; the packaged program read through UI Automation (Wine 10 and later);
# the installer's silent install and uninstall; the signing with a
# throwaway certificate (tests/windows/signing.sh). Sourced by windows.sh,
# after common.sh; never run. Each check says what failed and returns
# non-zero, so that the others still run.
#
# windows.sh sets what these read: BUILD_DIR (build-windows/, whose wine/ is
# the build's Wine prefix) and PACKAGE (the package folder's and the
# installer's name).

# Wine takes its regional format from the Linux locale it runs in: the
# German one of the regional format test (tests/calc), made here for Wine
# alone.
make_wine_locale() {
    [ ! -d "$BUILD_DIR/locales/de_DE.UTF-8" ] || return 0
    step "Making the locale de_DE.UTF-8 for Wine (build-windows/locales/)"
    mkdir -p "$BUILD_DIR/locales"
    localedef -i de_DE -f UTF-8 "$BUILD_DIR/locales/de_DE.UTF-8" || die "localedef could not make de_DE.UTF-8"
}

# Waits until the programs of the build's Wine prefix have ended: a Wine
# session's desktop belongs to its first program.
wine_session_ended() {
    WINEPREFIX="$BUILD_DIR/wine" wineserver -w 2>/dev/null || true
}

# The tests of the Windows build (ctest) on a private screen
# (tests/packaging/with_x_display.sh), whatever display the caller has: Xvfb
# picks its number itself, beside the other stages' screens. Returns ctest's
# status.
tests_under_wine() {
    timed_check "Running the calculation and window tests and the packaged program under Wine on Xvfb" \
        "The tests under Wine" env -u DISPLAY sh tests/packaging/with_x_display.sh \
        ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error
}

# build-windows/energy-savings-under-wine: the packaged program as a user
# starts it (the DLLs beside it), under Wine on Windows' own Qt platform
# (example_under_wine types into it).
write_program_under_wine() {
    cat >"$BUILD_DIR/energy-savings-under-wine" <<SCRIPT
#!/bin/sh
# The packaged program under Wine (made by scripts/windows.sh).
exec env -u QT_QPA_PLATFORM "$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine" "" "$BUILD_DIR/$PACKAGE/energy-savings.exe" "\$@"
SCRIPT
    chmod +x "$BUILD_DIR/energy-savings-under-wine"
}

# The packaged program typed into with real keys under openbox on a private
# Xvfb screen: the first worked example and Calculate (scripts/screenshot.sh),
# ending with a picture, build-windows/screenshot-wine.png.
example_under_wine() {
    timed_check "Typing the first worked example into the packaged program under Wine (openbox, Xvfb)" \
        "The program under Wine" example_typed
}

# Its own Wine session, whose desktop is on the desktop's screen.
example_typed() {
    wine_session_ended
    env -u QT_SCALE_FACTOR LC_ALL=C.UTF-8 ENERGY_SCREEN=1280x1024 \
        sh tests/desktop/on_desktop.sh openbox "$REPO_ROOT/scripts/screenshot.sh" --on-desktop \
        "$BUILD_DIR/energy-savings-under-wine" "$BUILD_DIR/screenshot-wine.png"
}

# What the installer check looks at: a Windows command of the build's Wine
# prefix (WINE), its drive C: (DRIVE), and on it, for the current user, where
# the program is installed (INSTALLED), its Start-menu shortcut (SHORTCUT);
# its uninstall entry in the registry (UNINSTALL_KEY).
installer_places() {
    WINE=("$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine" "")
    DRIVE="$BUILD_DIR/wine/drive_c"
    INSTALLED="users/$(id -un)/AppData/Local/Programs/Brenholm Energy Savings"
    SHORTCUT="users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Brenholm Energy Savings Calculator.lnk"
    UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\BrenholmEnergySavings'
}

# The files a user's Windows holds outside its own system folders and temporary files.
user_files() {
    (cd "$DRIVE" &&
        find users "Program Files" ProgramData -path '*/Temp' -prune -o -print 2>/dev/null | sort)
}

# The silent install (/S): the program, the Start-menu shortcut and the
# uninstall entry are there.
install_silently() {
    "${WINE[@]}" "$BUILD_DIR/$PACKAGE-setup.exe" /S || { echo "the silent install failed" >&2; return 1; }
    wine_session_ended
    [ -f "$DRIVE/$INSTALLED/energy-savings.exe" ] || { echo "no program in C:\\$INSTALLED" >&2; return 1; }
    [ -f "$DRIVE/$SHORTCUT" ] || { echo "no Start-menu shortcut: C:\\$SHORTCUT" >&2; return 1; }
    "${WINE[@]}" reg query "$UNINSTALL_KEY" /v UninstallString >/dev/null 2>&1 ||
        { echo "no uninstall entry $UNINSTALL_KEY" >&2; return 1; }
    echo "installed: the program, the Start-menu shortcut, the uninstall entry"
}

# The installed program shows its window, on a private screen.
installed_program_shows_window() {
    # Wine's desktop belongs to the first program of a Wine session: one
    # started before on no screen (the query of install_silently) would keep
    # every window of the next program off the screen while the session lasts.
    wine_session_ended
    env -u DISPLAY sh tests/packaging/with_x_display.sh \
        sh "$REPO_ROOT/scripts/window_shows.sh" 'Brenholm - Energy Savings Calculator' "the installed program" \
        env -u QT_QPA_PLATFORM "${WINE[@]}" "$DRIVE/$INSTALLED/energy-savings.exe" || return 1
    WINEPREFIX="$BUILD_DIR/wine" wineserver -k 2>/dev/null || true
}

# The silent uninstall removes the uninstall entry and leaves none of the
# user's files behind but those listed in BEFORE, the install's.
# Usage: uninstall_silently BEFORE
uninstall_silently() {
    "${WINE[@]}" "$DRIVE/$INSTALLED/uninstall.exe" /S || { echo "the silent uninstall failed" >&2; return 1; }
    # The uninstaller runs on from a copy of itself in the temporary folder.
    wine_session_ended
    if "${WINE[@]}" reg query "$UNINSTALL_KEY" >/dev/null 2>&1; then
        echo "the uninstall entry is still there" >&2; return 1
    fi
    local left
    left="$(diff <(printf '%s\n' "$1") <(user_files) | sed -n 's/^> /  /p')"
    [ -z "$left" ] || { printf 'left behind by the uninstall:\n%s\n' "$left" >&2; return 1; }
    echo "uninstalled: nothing left behind"
}

# The installer as a user runs it, silently: installed, the installed
# program showing its window, uninstalled without a trace.
installer_round_trip() {
    installer_places
    local before
    # The prefix made before its files are listed.
    "${WINE[@]}" cmd /c exit 0 >/dev/null 2>&1 || true
    before="$(user_files)"
    install_silently || return 1
    installed_program_shows_window || return 1
    uninstall_silently "$before"
}

installer_under_wine() {
    timed_check "Installing silently under Wine, starting the installed program, uninstalling silently" \
        "The installer check" installer_round_trip
}

# The signing (scripts/windows_sign.sh) with a throwaway certificate, over
# copies of the program, its DLLs and the installers: signed by that
# certificate, the uninstaller too; the password in no output or command
# line; refused certificates; unsigned without one; the signed program
# starting under Wine.
signing_under_wine() {
    timed_check "Signing copies of the program and the installer with a throwaway certificate" \
        "The signing check" signing_checked
}

signing_checked() {
    wine_session_ended
    bash tests/windows/signing.sh "$BUILD_DIR" "$PACKAGE" "$VERSION"
}

# The major version of this machine's Wine (8, 10, ...), Debian's package.
wine_major_version() {
    dpkg-query -W -f '${Version}' wine 2>/dev/null | sed -n 's/^\([0-9]*\).*/\1/p'
}

# The packaged program read through UI Automation as Narrator and NVDA read
# it, with a client of ours (uia_walk.exe) while keys drive the program under
# openbox on a private Xvfb screen (tests/windows/uia_walk_under_wine.sh).
# Needs Wine 10 or later: Wine 8 registers no UI Automation client (the
# class CUIAutomation is unknown there).
uia_walk_under_wine() {
    local major
    major="$(wine_major_version)"
    if [ "${major:-0}" -lt 10 ]; then
        step "Reading the packaged program through UI Automation under Wine (openbox, Xvfb)"
        echo "skipped: the UI Automation walk needs Wine 10 or later, this is Wine ${major:-of unknown version}"
        return 0
    fi
    timed_check "Reading the packaged program through UI Automation under Wine (openbox, Xvfb)" \
        "The UI Automation walk" uia_walked
}

uia_walked() {
    wine_session_ended
    env -u QT_SCALE_FACTOR LC_ALL=C.UTF-8 ENERGY_SCREEN=1280x1024 \
        sh tests/desktop/on_desktop.sh openbox sh tests/windows/uia_walk_under_wine.sh \
        "$BUILD_DIR/tests/windows/uia_walk" "$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine" \
        "$BUILD_DIR/$PACKAGE/energy-savings.exe" "$BUILD_DIR/tests/windows/uia_walk.exe"
}
