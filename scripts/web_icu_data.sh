# shellcheck shell=bash
# ICU's data as the page carries it, inside the program, and what the page
# weighs. Sourced by web.sh, after common.sh and icu_data_cut.sh; never run.
#
# web.sh sets what these read: BUILD_DIR, PAGE_DIR, and from cross_qt_icu.sh
# ICU_PREFIX; cut_icu_data sets ICU_DATA_FILE, which the build embeds.

# ICU_DATA_FILE, build-web/icu-data/icudtNNl.dat: the kept items of the full
# data that ICU's build in the cache keeps beside its libraries.
cut_icu_data() {
    local full
    full="$(find "$ICU_PREFIX/share/icu-data" -maxdepth 1 -name 'icudt*l.dat' 2>/dev/null | head -n 1)"
    [ -n "$full" ] || die "no ICU data (icudt*l.dat) in $ICU_PREFIX/share/icu-data"
    ICU_DATA_FILE="$BUILD_DIR/icu-data/$(basename "$full")"
    if [ "$ICU_DATA_FILE" -nt "$full" ] && [ "$ICU_DATA_FILE" -nt "$SCRIPTS/icu_data_cut.sh" ]; then
        step "ICU's data for the page is cut already (build-web/icu-data/)"
        return 0
    fi
    step "Cutting ICU's data to the number and currency data of every locale (build-web/icu-data/)"
    cut_icu_dat "$full" "$ICU_DATA_FILE"
}

# What the page weighs, each file and in all, as it is, with gzip and with
# brotli, as a server sends it compressed.
page_sizes() {
    local file raw zipped brotli total_raw=0 total_zipped=0 total_brotli=0
    step "The page in build-web/page/ (bytes; with gzip -9; with brotli -q 11):"
    for file in "$PAGE_DIR"/*; do
        raw=$(stat -c %s "$file")
        zipped=$(gzip -9c "$file" | wc -c)
        brotli=$(brotli -q 11 -c "$file" | wc -c)
        total_raw=$((total_raw + raw)) total_zipped=$((total_zipped + zipped))
        total_brotli=$((total_brotli + brotli))
        printf '    %-24s %10d %10d %10d\n' "$(basename "$file")" "$raw" "$zipped" "$brotli"
    done
    printf '    %-24s %10d %10d %10d\n' "in all" "$total_raw" "$total_zipped" "$total_brotli"
}
