# shellcheck shell=bash
# The packages of the Windows build: the portable zip and the NSIS installer
# made from the built program (build-windows/). Sourced by windows.sh, after
# common.sh; never run.
#
# windows.sh sets what these read: BUILD_DIR (build-windows/), PACKAGE (the
# package folder's and the files' name, energy-savings-VERSION-windows-x64),
# VERSION, TRIPLET (the MinGW-w64 compilers' prefix), DLL_FOLDERS (where the
# DLLs beside the program come from, separated by ':'), and from
# cross_qt_icu.sh QT_PREFIX, ICU_PREFIX, QT_VERSION and ICU_VERSION. The
# installer signs its uninstaller through windows_sign.sh.

# The DLLs of DLL_FOLDERS that the given programs and DLLs load, and those
# that these load in turn; Windows' own DLLs are not in those folders.
needed_dlls() {
    local -A seen=()
    local queue=("$@") file dll folder folders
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

It ships with these libraries of others, beside it as DLLs or in it:

- Qt $QT_VERSION (Qt6*.dll and the plugins in platforms\\, styles\\ and
  imageformats\\): GNU Lesser General Public License version 3
  (Qt-LGPL-3.0.txt, which adds to GPL-3.0.txt); Qt-Debian-copyright.txt lists
  the copyright holders and the licences of the code Qt carries. Built from
  Debian's source package qt6-base $QT_VERSION. You may replace these DLLs
  with your own build of the same Qt version.
- ICU $ICU_VERSION (linked into energy-savings.exe, its data in icudt*.dll):
  the Unicode licence in ICU-LICENSE.txt. Built from Debian's source package
  icu $ICU_VERSION.
- The GCC runtime (libstdc++-6.dll, libgcc_s_seh-1.dll): GPL 3 with the GCC
  Runtime Library Exception (GCC-runtime-copyright.txt).
- winpthreads of MinGW-w64 (libwinpthread-1.dll): MIT and BSD style licences
  (MinGW-w64-copyright.txt).
TEXT
}

# The Qt plugins the program loads, as Qt's debug output tells under Wine
# (QT_DEBUG_PLUGINS=1 and QT_FORCE_STDERR_LOGGING=1 through wine_run.sh):
# Windows' platform; the style of Windows' own look, named
# qwindowsvistastyle up to Qt 6.6 and qmodernwindowsstyle from Qt 6.7 on
# (one of the two); the JPEG decoder, which draws the logo at the display
# scales its pixels were not stored for when building (150 %, 125 %: see
# ui/widgets/logo_picture.h). Qt reads the metadata of every plugin of a
# folder it loads from, but loads none of the other image formats (GIF,
# ICO) nor the other platforms (minimal, offscreen: the Qt Test programs
# take that one from the build's Qt folder, not from the package).
loaded_plugins() {
    printf '%s\n' platforms/qwindows.dll styles/qwindowsvistastyle.dll styles/qmodernwindowsstyle.dll \
        imageformats/qjpeg.dll
}

# The plugins of loaded_plugins that this Qt has, into the package folder:
# each of them, and of the two styles those it has (one).
copy_loaded_plugins() {
    local stage="$1" plugin styles=0
    while read -r plugin; do
        if [ ! -e "$QT_PREFIX/plugins/$plugin" ]; then
            case "$plugin" in
            styles/*) continue ;;
            *) die "Qt's plugin $plugin is missing from $QT_PREFIX/plugins" ;;
            esac
        fi
        mkdir -p "$stage/$(dirname "$plugin")"
        cp "$QT_PREFIX/plugins/$plugin" "$stage/$plugin"
        case "$plugin" in styles/*) styles=$((styles + 1)) ;; esac
    done < <(loaded_plugins)
    [ "$styles" -ge 1 ] || die "none of Qt's Windows styles is in $QT_PREFIX/plugins/styles"
}

# The package folder: the program with every DLL and Qt plugin it needs
# beside it, the icon and the licences.
stage_package() {
    local stage="$BUILD_DIR/$PACKAGE"
    step "Putting the program and what it needs into build-windows/$PACKAGE/"
    rm -rf "$stage"
    cmake --install "$BUILD_DIR" --prefix "$stage" >/dev/null || die "installing the Windows build failed"
    copy_loaded_plugins "$stage"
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
    uninstaller_signing
    with_signing_password makensis -V2 -INPUTCHARSET UTF8 \
        -DVERSION="$VERSION" \
        "${UNINSTALLER_SIGNING[@]}" \
        -DSTAGE="$BUILD_DIR/$PACKAGE" \
        -DOUTFILE="$BUILD_DIR/$PACKAGE-setup.exe" \
        "$REPO_ROOT/packaging/windows/installer.nsi" || die "making the installer failed"
}
