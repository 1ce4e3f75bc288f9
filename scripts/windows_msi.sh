# shellcheck shell=bash
# The Windows Installer package (MSI) of the Windows build, beside the zip
# and the NSIS installer: the package folder installed per machine into
# Program Files, for IT departments (packaging/windows/installer.wxs, built
# with wixl of msitools). Sourced by windows.sh, after common.sh; never run.
#
# windows.sh sets what these read: BUILD_DIR (build-windows/), PACKAGE (the
# package folder's and the files' name) and VERSION.

# A name for a piece of the package, the same in every build: KIND (a letter
# or two) and 32 hex digits of the SHA-1 of TEXT.
# Usage: msi_id KIND TEXT
msi_id() {
    printf '%s%s' "$1" "$(printf '%s' "$2" | sha1sum | cut -c1-32)"
}

# A GUID made from TEXT, the same for the same text (the form of a name-based
# UUID, version 5), in the braces and capitals Windows Installer wants.
# Usage: msi_guid TEXT
msi_guid() {
    local hex
    hex="$(printf '%s' "$1" | sha1sum | cut -c1-32 | tr a-f A-F)"
    local variant=$(((16#${hex:16:1} & 3) | 8))
    printf '{%s-%s-5%s-%X%s-%s}' "${hex:0:8}" "${hex:8:4}" "${hex:13:3}" "$variant" "${hex:17:3}" "${hex:20:12}"
}

# The ProductCode of a version of the calculator: each version its own, the
# same in every build of it.
# Usage: msi_product_code VERSION
msi_product_code() {
    msi_guid "Brenholm Energy Savings Calculator windows-x64 $1"
}

# TEXT with XML's special characters written as entities.
xml_text() {
    local text="${1//&/&amp;}"
    text="${text//</&lt;}"
    text="${text//>/&gt;}"
    printf '%s' "${text//\"/&quot;}"
}

# The components of one folder of the package folder STAGE and of those
# inside it, as WiX: one component a file, keyed by it (its GUID made by
# wixl from where it is installed). The program, which the template installs
# with its shortcut, is left out. Prints the components' names to the file
# REFS, one a line.
# Usage: msi_folder_components STAGE FOLDER REFS INDENT (FOLDER relative, '' for the top)
msi_folder_components() {
    local stage="$1" folder="$2" refs="$3" indent="$4" path name
    while read -r name; do
        path="${folder:+$folder/}$name"
        [ "$path" != energy-savings.exe ] || continue
        local component
        component="$(msi_id c "$path")"
        printf '%s<Component Id="%s" Guid="*" Win64="yes">\n' "$indent" "$component"
        printf '%s  <File Id="%s" Source="%s" KeyPath="yes"/>\n' "$indent" "$(msi_id f "$path")" "\$(var.Stage)/$(xml_text "$path")"
        printf '%s</Component>\n' "$indent"
        printf '%s\n' "$component" >>"$refs"
    done < <(find "$stage/$folder" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
    while read -r name; do
        path="${folder:+$folder/}$name"
        printf '%s<Directory Id="%s" Name="%s">\n' "$indent" "$(msi_id d "$path")" "$(xml_text "$name")"
        msi_folder_components "$stage" "$path" "$refs" "$indent  "
        printf '%s</Directory>\n' "$indent"
    done < <(find "$stage/$folder" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort)
}

# What the MSI installs besides the program, as a WiX source: every file of
# the package folder, in its folders under the install folder (INSTALLDIR),
# and the component group PackageFiles that holds them all. The MSI's
# uninstall removes what it installed by itself.
msi_file_list() {
    local stage="$BUILD_DIR/$PACKAGE" refs
    refs="$(mktemp)"
    printf '<?xml version="1.0" encoding="utf-8"?>\n'
    printf '<!-- Made by scripts/windows_msi.sh from %s/: its files but the program. -->\n' "$PACKAGE"
    printf '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">\n  <Fragment>\n'
    printf '    <DirectoryRef Id="INSTALLDIR">\n'
    msi_folder_components "$stage" '' "$refs" '      '
    printf '    </DirectoryRef>\n    <ComponentGroup Id="PackageFiles">\n'
    sed 's|.*|      <ComponentRef Id="&"/>|' "$refs"
    printf '    </ComponentGroup>\n  </Fragment>\n</Wix>\n'
    rm -f "$refs"
}

# An MSI of the package folder under the given version (the checks build one
# of an older version, to upgrade from).
# Usage: build_msi VERSION OUTFILE
build_msi() {
    local version="$1" outfile="$2" files="$BUILD_DIR/msi-files.wxs"
    msi_file_list >"$files" || return 1
    rm -f "$outfile"
    # wixl finds the files by paths relative to the folder it runs in.
    (cd "$BUILD_DIR" && wixl -a x64 \
        -D Version="$version" \
        -D ProductCode="$(msi_product_code "$version")" \
        -D Stage="$PACKAGE" \
        -o "$outfile" \
        "$REPO_ROOT/packaging/windows/installer.wxs" "$files")
}

make_msi() {
    step "Making build-windows/$PACKAGE.msi (wixl)"
    build_msi "$VERSION" "$BUILD_DIR/$PACKAGE.msi" || die "making the MSI failed"
}
