# shellcheck shell=bash
# Pictures of the packaged program under Wine in the two looks Qt gives it
# on Windows (windows.sh --pictures): Qt picks its windows11 style where
# Windows reports version 11 and windowsvista on Windows 10, each at 100 %
# and 200 % and with apps in light and in dark mode, the first worked example
# typed and calculated (scripts/screenshot.sh) under openbox on a private
# Xvfb screen. They go to build-windows/pictures/STYLE-SCALE-COLOURS.png, for
# a person to look at every caption and text: Wine is not Windows (fonts,
# the window frames, which openbox draws here), so they show Qt's styles,
# not Windows itself. Sourced by windows.sh, after common.sh; never run.
#
# windows.sh sets what these read: BUILD_DIR (build-windows/) and PACKAGE
# (the package folder's name).

# A command of the pictures' own Wine prefix (build-windows/wine-pictures),
# which the settings below change between pictures.
pictures_wine() {
    "$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine-pictures" "" "$@"
}

# The registry as Windows' settings leave it: the version Windows reports
# (win10, win11), the display scale (96 dpi: 100 %) and whether apps are
# light (1) or dark (0), which Qt reads as Windows' colour scheme.
# Usage: picture_settings VERSION DPI LIGHT
picture_settings() {
    local personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
    pictures_wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1 &&
        pictures_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1 &&
        pictures_wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$3" /f >/dev/null 2>&1 &&
        pictures_wine reg add "$personalize" /v SystemUsesLightTheme /t REG_DWORD /d "$3" /f >/dev/null 2>&1 ||
        { echo "could not set Windows $1, $2 dpi, light $3 in the Wine prefix" >&2; return 1; }
    # A new session, which reads them as it starts.
    WINEPREFIX="$BUILD_DIR/wine-pictures" wineserver -w 2>/dev/null || true
}

# build-windows/pictures/program: the packaged program in the pictures'
# prefix, on Windows' own Qt platform, as screenshot.sh starts it.
write_pictures_program() {
    mkdir -p "$BUILD_DIR/pictures"
    cat >"$BUILD_DIR/pictures/program" <<SCRIPT
#!/bin/sh
exec env -u QT_QPA_PLATFORM "$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine-pictures" "" "$BUILD_DIR/$PACKAGE/energy-savings.exe" "\$@"
SCRIPT
    chmod +x "$BUILD_DIR/pictures/program"
}

# One picture: Windows VERSION (its style STYLE), SCALE %, COLOURS (light or dark).
# Usage: style_picture VERSION STYLE SCALE COLOURS
style_picture() {
    local light=1 screen=1280x1024
    [ "$4" = light ] || light=0
    [ "$3" -eq 100 ] || screen=2560x1600
    picture_settings "$1" "$((96 * $3 / 100))" "$light" || return 1
    env -u QT_SCALE_FACTOR LC_ALL=C.UTF-8 ENERGY_SCREEN="$screen" \
        sh tests/desktop/on_desktop.sh openbox "$REPO_ROOT/scripts/screenshot.sh" --on-desktop \
        "$BUILD_DIR/pictures/program" "$BUILD_DIR/pictures/$2-$3-$4.png"
}

style_pictures() {
    step "Pictures of the program under Wine in the windows11 and windowsvista styles (build-windows/pictures/)"
    local start=$SECONDS status=0 version style scale colours
    write_pictures_program
    for version in win11:windows11 win10:windowsvista; do
        style="${version#*:}"
        for scale in 100 200; do
            for colours in light dark; do
                style_picture "${version%%:*}" "$style" "$scale" "$colours" || status=1
            done
        done
    done
    step "The pictures took $((SECONDS - start)) s"
    return "$status"
}
