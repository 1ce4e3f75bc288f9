# shellcheck shell=bash
# ICU's data as the Windows package ships it: of the 31 MB of ICU's data
# (icudtNN.dll), only what the program reads, the number and currency data
# of every locale, a twentieth; and the check under Wine that the cut data
# gives every locale the texts of the full data. Sourced by windows.sh, after
# common.sh; never run.
#
# Debian's source of ICU holds its data ready-made (icudtNNl.dat), not the
# sources ICU's data filter works on, so the cut is made from the built
# data, item by item and table by table, with Debian's icu-devtools
# (icupkg, derb, genrb, genccode). It is made here (icu_data_cut.sh), from
# the full data DLL of the cache, when the package is made, not inside the
# cache's build: the cache stays as ICU built it (one cache for any
# keep-list, no cache key to change when the list does), and the full data
# stays at hand for the check that compares the two. It costs about 15
# seconds.
#
# windows.sh sets what these read: BUILD_DIR, TRIPLET, REPO_ROOT, and from
# cross_qt_icu.sh ICU_PREFIX and QT_PREFIX; icu_data_settings sets
# ICU_DATA_FOLDER, the folder of the cut data DLL, which DLL_FOLDERS names
# before ICU's own folder, so that the package, the tests and the build's
# own programs all take the cut data.

# What is kept: icu_data_keep_list (icu_data_cut.sh).

# ICU_DATA_FOLDER, and the name of ICU's data (icudtNN, as its DLL is named).
icu_data_settings() {
    ICU_DATA_FOLDER="$BUILD_DIR/icu-data"
    local dll
    dll="$(find "$ICU_PREFIX/bin" -maxdepth 1 -name 'icudt*.dll' | head -n 1)"
    [ -n "$dll" ] || die "no ICU data DLL (icudt*.dll) in $ICU_PREFIX/bin"
    ICU_DATA_NAME="$(basename "$dll" .dll)"
}

# The data of ICU's data DLL (the one symbol it exports, icudtNN_dat, the
# whole of its .rodata section, as genccode writes it) into FILE.
# Usage: data_of_icu_dll DLL FILE
data_of_icu_dll() {
    local dll="$1" file="$2" export_rva base section
    export_rva="$("$TRIPLET-objdump" -p "$dll" | awk '/Export RVA/ { print $(NF - 2); exit }')"
    base="$("$TRIPLET-objdump" -p "$dll" | awk '$1 == "ImageBase" { print $2 }')"
    section="$("$TRIPLET-objdump" -h "$dll" | awk '$2 == ".rodata" { print $4 }')"
    if [ -z "$export_rva" ] || [ -z "$base" ] || [ -z "$section" ] ||
        [ $((16#$section - 16#$base)) -ne $((16#$export_rva)) ]; then
        die "$dll: what it exports is not its .rodata section, as genccode makes it"
    fi
    "$TRIPLET-objcopy" -O binary -j .rodata "$dll" "$file" || die "could not copy the data out of $dll"
}

# ICU_DATA_FOLDER/icudtNN.dll: the kept items of the cache's full data
# DLL, as a DLL of the same name and export.
cut_icu_data() {
    icu_data_settings
    step "Cutting ICU's data to the number and currency data of every locale (build-windows/icu-data/)"
    local work="$BUILD_DIR/icu-data.work" package="${ICU_DATA_NAME}l"
    rm -rf "$work" "$ICU_DATA_FOLDER"
    mkdir -p "$work" "$ICU_DATA_FOLDER"
    data_of_icu_dll "$ICU_PREFIX/bin/$ICU_DATA_NAME.dll" "$work/$package.dat"
    cut_icu_dat "$work/$package.dat" "$work/cut/$package.dat"
    (cd "$work" && genccode -a gcc-mingw64 -e "${ICU_DATA_NAME}" -d . "cut/$package.dat" >/dev/null &&
        "$TRIPLET-gcc-posix" -shared -o "$ICU_DATA_FOLDER/$ICU_DATA_NAME.dll" "${package}_dat.S") ||
        die "making the DLL of ICU's cut data failed (in $work)"
    rm -rf "$work"
}

# The texts of every locale (tests/calc/locale_sweep.cpp) under Wine, with
# ICU's data of FOLDER, into FILE.
# Usage: locale_sweep_with DATA_FOLDER FILE
locale_sweep_with() {
    "$REPO_ROOT/scripts/wine_run.sh" "$BUILD_DIR/wine" "$1:${DLL_FOLDERS}" "$BUILD_DIR/locale_sweep.exe" >"$2"
}

# Every locale writes and reads numbers and money with the package's ICU
# data as with the full data.
locale_sweep_under_wine() {
    step "Comparing the texts of every locale with the full and the package's ICU data under Wine"
    local start=$SECONDS full="$BUILD_DIR/locale-sweep-full.txt" cut="$BUILD_DIR/locale-sweep-package.txt"
    locale_sweep_with "$ICU_PREFIX/bin" "$full" || { echo "the locale sweep failed with the full ICU data" >&2; return 1; }
    locale_sweep_with "$ICU_DATA_FOLDER" "$cut" || { echo "the locale sweep failed with the package's ICU data" >&2; return 1; }
    [ "$(grep -c ': ids ' "$full")" -gt 500 ] || { echo "the locale sweep saw fewer locales than ICU ships ($full)" >&2; return 1; }
    diff -u "$full" "$cut" >"$BUILD_DIR/locale-sweep.diff" ||
        { head -n 40 "$BUILD_DIR/locale-sweep.diff" >&2
          echo "the package's ICU data gives other texts than the full data (build-windows/locale-sweep.diff)" >&2
          return 1; }
    step "Every locale alike ($(grep -c ': ids ' "$full") locales; $((SECONDS - start)) s)"
}
