#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: the build's own helper
# programs and the tests (CMake runs each through it, as the build's
# CMAKE_CROSSCOMPILING_EMULATOR; scripts/windows.sh sets that up).
#
#   scripts/wine_run.sh PREFIX DLL_FOLDERS PROGRAM [ARGUMENT...]
#
# PREFIX is the Wine prefix (a Windows of its own), made on first use;
# DLL_FOLDERS are the folders, separated by ':', where Windows looks for the
# DLLs the program needs (Qt's, ICU's, the MinGW runtime's). The exit status
# is the program's.
#
# The prefix reports Windows 10, has Wine's own fonts installed (without
# them Qt takes a serif face for every window font) and no crash dialog: a
# crash ends the program, which then fails its test, instead of a dialog
# waiting forever on a screen nobody sees. Tahoma, Windows' menu and message
# font under Wine, is also registered as Windows registers its TrueType
# fonts (HKLM\...\Fonts): Wine's GDI finds the fonts in the Fonts folder,
# but its DirectWrite, which Qt 6.8 draws text with, only through the
# registry; without that, the menu bar and the message boxes come out in a
# serif face. The others stay unregistered, as on Windows, where MS Sans
# Serif and the like are bitmap fonts that DirectWrite does not see (Wine's
# MS Sans Serif, registered, would be taken for the window font, which
# Wine's PostScript driver then prints as nothing). A prefix made by an
# earlier setup than this one is made anew.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: scripts/wine_run.sh PREFIX DLL_FOLDERS PROGRAM [ARGUMENT...]" >&2; exit 2; }
prefix="$1" dll_folders="$2"
shift 2

# Debian 12's 64-bit Wine is /usr/lib/wine/wine64, without a command of
# that name; its wine command also looks for 32-bit Wine.
wine=''
for candidate in "$(command -v wine64 || true)" /usr/lib/wine/wine64 "$(command -v wine || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then wine="$candidate"; break; fi
done
[ -n "$wine" ] || { echo "error: Wine is not installed (Debian packages wine and wine64)" >&2; exit 2; }

export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No offer to install Wine's .NET and HTML engines when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The setup of the prefix below, written into its .ready file.
setup='Windows 10, Wine fonts with Tahoma registered, no crash dialog'

# Wine's own fonts in the prefix's Fonts folder, Tahoma registered under
# Windows' names.
install_fonts() {
    cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
    local fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
    "$wine" reg add "$fonts" /v 'Tahoma (TrueType)' /d tahoma.ttf /f >/dev/null 2>&1
    "$wine" reg add "$fonts" /v 'Tahoma Bold (TrueType)' /d tahomabd.ttf /f >/dev/null 2>&1
}

mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [ "$(cat "$prefix/.ready" 2>/dev/null)" != "$setup" ]; then
        rm -rf "$prefix"
        "$wine" wineboot -i >/dev/null 2>&1
        # The first session goes on setting up the registry after wineboot
        # returns (a font added to the Fonts key then is gone afterwards):
        # the settings below come once it has ended.
        "$(dirname "$wine")/wineserver" -w 2>/dev/null || wineserver -w
        install_fonts
        "$wine" reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
        "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        "$(dirname "$wine")/wineserver" -w 2>/dev/null || wineserver -w
        printf '%s\n' "$setup" >"$prefix/.ready"
    fi
) 9>"$prefix.lock"

# The DLL folders as Windows paths (Wine's drive Z: is /).
path=''
IFS=':' read -r -a folders <<<"$dll_folders"
for folder in "${folders[@]}"; do
    [ -n "$folder" ] && path="${path:+$path;}Z:${folder//\//\\}"
done
export WINEPATH="$path"
# Wine keeps the QT_ variables from Windows programs (they are meant for
# Linux's Qt) and hands over those named with WINE before them instead.
for name in $(compgen -e); do
    case "$name" in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done
exec "$wine" "$@"
