# shellcheck shell=bash
# The MSI's check under Wine (windows.sh --test), as IT installs it: silently
# per machine with Wine's msiexec, the installed program showing its window,
# an older version refused over it, an upgrade from an older version, and
# the silent removal. Sourced by windows.sh, after windows_checks.sh (whose
# installer_places, wine_session_ended and installed_program_shows_window it
# uses) and windows_msi.sh (build_msi, msi_product_code); never run.
#
# windows.sh sets what these read: BUILD_DIR, PACKAGE and VERSION.

# The older version the upgrade starts from: any version below VERSION.
MSI_OLDER_VERSION=0.9.0

# What the MSI check looks at, besides installer_places' WINE and DRIVE: the
# two packages (MSI, MSI_OLDER) and the folder of their logs (MSI_LOGS); on
# drive C: the install folder (INSTALLED, which installed_program_shows_window
# starts the program from), the Start-menu shortcut for all users
# (SHORTCUT) and where Wine puts it (WINE_SHORTCUT: Wine's msiexec takes the
# user's Start menu as ProgramMenuFolder even for a per-machine install);
# the uninstall entries of the machine (UNINSTALL_KEYS).
msi_places() {
    installer_places
    MSI="$BUILD_DIR/$PACKAGE.msi"
    MSI_LOGS="$BUILD_DIR/msi-check"
    MSI_OLDER="$MSI_LOGS/energy-savings-$MSI_OLDER_VERSION-windows-x64.msi"
    INSTALLED="Program Files/Brenholm Energy Savings"
    local start_menu='Microsoft/Windows/Start Menu/Programs/Brenholm Energy Savings Calculator.lnk'
    SHORTCUT="ProgramData/$start_menu"
    WINE_SHORTCUT="users/$(id -un)/AppData/Roaming/$start_menu"
    UNINSTALL_KEYS='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
}

# A file of this machine as Windows names it (Wine's drive Z: is /).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# A file of drive C: (its path on the drive) as Windows names it.
on_c() { printf 'C:\\%s' "${1//\//\\}"; }

# The files the machine holds outside Windows' own: the users', Program
# Files, ProgramData, and what Windows Installer keeps of the installed
# packages (windows\Installer).
machine_files() {
    (cd "$DRIVE" &&
        { find users "Program Files" ProgramData -path '*/Temp' -prune -o -print 2>/dev/null
          find windows/Installer -mindepth 1 2>/dev/null; } | sort)
}

# Runs msiexec ACTION (i or x) on an MSI silently, with its log in MSI_LOGS
# (NAME.log); its exit status is msiexec's.
# Usage: msiexec_silently ACTION MSI NAME
msiexec_silently() {
    local status=0
    "${WINE[@]}" msiexec "/$1" "$(windows_path "$2")" /qn /l*v "$(windows_path "$MSI_LOGS/$3.log")" || status=$?
    wine_session_ended
    return "$status"
}

# The calculator's uninstall entries, one a line: the key's name (the
# ProductCode), DisplayVersion, Publisher and DisplayIcon, separated by tabs.
calculator_entries() {
    "${WINE[@]}" reg query "$UNINSTALL_KEYS" /s 2>/dev/null | tr -d '\r' | awk -F '    ' '
        function flush() {
            if (name == "Brenholm Energy Savings Calculator")
                printf "%s\t%s\t%s\t%s\n", key, version, publisher, icon
            key = name = version = publisher = icon = ""
        }
        /^HKEY_/ { flush(); key = $0; sub(/.*\\/, "", key); next }
        $2 == "DisplayName" { name = $4 }
        $2 == "DisplayVersion" { version = $4 }
        $2 == "Publisher" { publisher = $4 }
        $2 == "DisplayIcon" { icon = $4 }
        END { flush() }'
}

# There is one uninstall entry of the calculator, of the given version, by
# its publisher, under the ProductCode of that version.
# Usage: one_entry_of VERSION
one_entry_of() {
    local entries expected
    entries="$(calculator_entries)"
    expected="$(msi_product_code "$1")"
    if [ "$(printf '%s' "$entries" | grep -c .)" -ne 1 ]; then
        printf 'not one uninstall entry of the calculator but:\n%s\n' "${entries:-  none}" >&2; return 1
    fi
    local key version publisher
    IFS=$'\t' read -r key version publisher _ <<<"$entries"
    if [ "$key" != "$expected" ] || [ "$version" != "$1" ] || [ "$publisher" != Brenholm ]; then
        printf 'the uninstall entry is %s, version %s, by %s; expected %s, version %s, by Brenholm\n' \
            "$key" "$version" "$publisher" "$expected" "$1" >&2
        return 1
    fi
}

# The install folder holds the package folder's files, the same bytes, and
# nothing else.
installed_files_are_the_package() {
    diff -r -q "$BUILD_DIR/$PACKAGE" "$DRIVE/$INSTALLED" >&2 ||
        { echo "$(on_c "$INSTALLED") is not the package folder $PACKAGE/" >&2; return 1; }
}

# The Start-menu shortcut starts the installed program and shows the
# program's icon, which the install put beside what Windows Installer keeps
# of the product (the Icon table's icon, as the entry in Apps & features
# shows it: ARPPRODUCTICON).
shortcut_and_icon() {
    local lnk="$DRIVE/$SHORTCUT"
    [ -f "$lnk" ] || lnk="$DRIVE/$WINE_SHORTCUT"
    [ -f "$lnk" ] || { echo "no Start-menu shortcut: $(on_c "$SHORTCUT")" >&2; return 1; }
    local texts icon_name icon
    texts="$(strings -a "$lnk"; strings -a -e l "$lnk")"
    grep -qF "$(on_c "$INSTALLED/energy-savings.exe")" <<<"$texts" ||
        { echo "the shortcut does not start $(on_c "$INSTALLED/energy-savings.exe")" >&2; return 1; }
    icon_name="$(msiinfo export "$MSI" Property | tr -d '\r' | awk -F '\t' '$1 == "ARPPRODUCTICON" { print $2 }')"
    icon="windows/Installer/$(msi_product_code "$VERSION")/$icon_name"
    grep -qF "$(on_c "$icon")" <<<"$texts" ||
        { echo "the shortcut does not show the icon $(on_c "$icon")" >&2; return 1; }
    cmp -s "$DRIVE/$icon" "$BUILD_DIR/$PACKAGE/energy-savings.ico" ||
        { echo "$(on_c "$icon") is not the program's icon" >&2; return 1; }
    # Windows' paths, whatever their case.
    local display_icon expected_icon
    display_icon="$(calculator_entries | cut -f 4)"
    expected_icon="$(on_c "$icon")"
    [ -z "$display_icon" ] || [ "${display_icon,,}" = "${expected_icon,,}" ] ||
        { echo "the uninstall entry shows the icon $display_icon, not $(on_c "$icon")" >&2; return 1; }
}

# msiexec /i MSI /qn: the program with the package's files in Program Files,
# the shortcut with its icon, one uninstall entry of this version.
install_msi() {
    msiexec_silently i "$MSI" install || { echo "msiexec /i $PACKAGE.msi /qn failed (log: $MSI_LOGS/install.log)" >&2; return 1; }
    installed_files_are_the_package && shortcut_and_icon && one_entry_of "$VERSION" || return 1
    echo "installed: the package's files in $(on_c "$INSTALLED"), the shortcut with its icon, the uninstall entry of $VERSION"
}

# The older version is refused over this one, which stays.
older_refused() {
    if msiexec_silently i "$MSI_OLDER" downgrade; then
        echo "the older version $MSI_OLDER_VERSION installed over $VERSION" >&2; return 1
    fi
    one_entry_of "$VERSION" && installed_files_are_the_package || return 1
    echo "refused: the older version over $VERSION"
}

# msiexec /x MSI /qn leaves no uninstall entry and none of the machine's
# files behind but those listed in BEFORE, the install's.
# Usage: remove_msi BEFORE NAME (NAME of the log)
remove_msi() {
    msiexec_silently x "$MSI" "$2" || { echo "msiexec /x $PACKAGE.msi /qn failed (log: $MSI_LOGS/$2.log)" >&2; return 1; }
    local entries left
    entries="$(calculator_entries)"
    [ -z "$entries" ] || { printf 'uninstall entries left:\n%s\n' "$entries" >&2; return 1; }
    left="$(diff <(printf '%s\n' "$1") <(machine_files) | sed -n 's/^> /  /p')"
    [ -z "$left" ] || { printf 'left behind by msiexec /x:\n%s\n' "$left" >&2; return 1; }
    echo "removed: nothing left behind"
}

# The older version installed, then this one over it: one entry, of this
# version, and this version's files.
upgrade_from_older() {
    msiexec_silently i "$MSI_OLDER" install-older || { echo "installing the older version failed (log: $MSI_LOGS/install-older.log)" >&2; return 1; }
    one_entry_of "$MSI_OLDER_VERSION" || return 1
    msiexec_silently i "$MSI" upgrade || { echo "the upgrade failed (log: $MSI_LOGS/upgrade.log)" >&2; return 1; }
    one_entry_of "$VERSION" && installed_files_are_the_package && shortcut_and_icon || return 1
    echo "upgraded: from $MSI_OLDER_VERSION to $VERSION, one uninstall entry"
}

# Removes what an earlier check that failed midway left installed, by its
# ProductCodes, so that this one starts from a machine without the
# calculator.
remove_earlier_installs() {
    local key
    while read -r key _; do
        [ -n "$key" ] || continue
        echo "removing $key, left installed by an earlier check"
        "${WINE[@]}" msiexec /x "$key" /qn || true
        wine_session_ended
    done < <(calculator_entries)
}

msi_round_trip() {
    msi_places
    rm -rf "$MSI_LOGS"
    mkdir -p "$MSI_LOGS"
    [ "$(printf '%s\n' "$MSI_OLDER_VERSION" "$VERSION" | sort -V | head -n 1)" != "$VERSION" ] ||
        { echo "the older version $MSI_OLDER_VERSION is not older than $VERSION" >&2; return 1; }
    build_msi "$MSI_OLDER_VERSION" "$MSI_OLDER" || { echo "making the MSI of $MSI_OLDER_VERSION failed" >&2; return 1; }
    local before
    # The prefix made before its files are listed.
    "${WINE[@]}" cmd /c exit 0 >/dev/null 2>&1 || true
    remove_earlier_installs
    before="$(machine_files)"
    install_msi || return 1
    installed_program_shows_window || return 1
    older_refused || return 1
    remove_msi "$before" remove || return 1
    upgrade_from_older || return 1
    remove_msi "$before" remove-upgraded
}

msi_under_wine() {
    timed_check "Installing the MSI silently under Wine (msiexec /qn), starting the installed program, upgrading, removing" \
        "The MSI check" msi_round_trip
}
