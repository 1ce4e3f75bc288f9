# shellcheck shell=bash
# ICU's data cut to what the program reads, the number and currency data of
# every locale, as the Windows package and the page carry it. Sourced by
# windows.sh and web.sh, after common.sh;
# never run.
#
# Debian's source of ICU holds its data ready-made (icudtNNl.dat), not the
# sources ICU's data filter works on, so the cut is made from the built
# data, item by item, with Debian's icu-devtools (icupkg).

# What the program reads of ICU's data, found by running the Windows build
# and its tests under Wine with ICU_DATA pointing at an empty folder, where
# ICU looks for each item first (strace shows every name it looks for):
#   - the locale bundles of the main tree, every locale, with root.res,
#     pool.res (the keys they share) and res_index.res (the list of locales
#     that uloc_getAvailable and the fallback to a parent read): numbers'
#     symbols and patterns and the numbering system;
#   - the curr/ tree, every locale: currency symbols and display forms,
#     with curr/supplementalData.res, the currency of each country and its
#     decimals (ucurr_forLocale);
#   - numberingSystems.res (the digits of each numbering system),
#     likelySubtags.res (addLikelySubtags, the usual country of a language;
#     langInfo.res holds it from ICU 74 on, Debian 13's ICU 76 among them)
#     and metadata.res (the aliases of locale ids, such as "iw" for "he");
#   - keyTypeData.res: ICU's names of the keys and values of a language
#     tag's Unicode extensions ("en-US-u-nu-arab" is "en_US@numbers=arab"),
#     which the browser's languages may carry (calc/language_tag.cpp), with
#     timezoneTypes.res, where it keeps those of the time zones: ICU reads
#     both at once, and neither without the other.
# None of the rest is read: no plural rules (the currency's short symbol
# needs none), no collation, break iteration, converters, time zones, or
# names of languages, countries and units. A kept bundle is kept whole (a
# locale's dates and the currencies' display names ride along): without
# the bundles' sources, icupkg can leave out items but not tables in them.
# A keep-list, not a list of what goes: a new ICU brings items of its own,
# which stay out until the program is found to need them (the tests and the
# locale sweep below then tell), instead of adding to the package unseen.
# Each line is an extended regular expression over the names icupkg -l
# lists, and each must name at least one item: a name that a later ICU
# changes fails the cut rather than leaving out data silently.
icu_data_keep_list() {
    cat <<'LIST'
^[a-z]{2,3}(_[A-Za-z0-9]+)*\.res$
^root\.res$
^pool\.res$
^res_index\.res$
^curr/
^numberingSystems\.res$
^(likelySubtags|langInfo)\.res$
^metadata\.res$
^(keyTypeData|timezoneTypes)\.res$
LIST
}

# FULL (an ICU data package, icudtNNl.dat) with the items of
# icu_data_keep_list only, into CUT, which must bear the same file name: the
# items carry it. Says how much was kept.
# Usage: cut_icu_dat FULL CUT
cut_icu_dat() {
    local full="$1" cut="$2" work pattern
    work="$(dirname "$cut").work"
    [ "$(basename "$full")" = "$(basename "$cut")" ] || die "cut_icu_dat: $cut must bear the name of $full"
    rm -rf "$work" "$cut"
    mkdir -p "$work/items" "$(dirname "$cut")"
    icupkg -l "$full" >"$work/all.txt" || die "icupkg could not list $full"
    icu_data_keep_list >"$work/keep-patterns.txt"
    while read -r pattern; do
        grep -Eq "$pattern" "$work/all.txt" || die "ICU's data has no item $pattern (scripts/icu_data_cut.sh)"
    done <"$work/keep-patterns.txt"
    grep -Ef "$work/keep-patterns.txt" "$work/all.txt" >"$work/keep.txt"
    # icupkg fails where a kept bundle needs an item left out (its pool).
    (cd "$work" && icupkg -x keep.txt -d items "$full" &&
        icupkg -tl -a keep.txt -s items new "$cut") ||
        die "cutting ICU's data failed (in $work)"
    step "ICU's data: $(wc -l <"$work/keep.txt") of $(wc -l <"$work/all.txt") items," \
        "$(stat -c %s "$cut") of $(stat -c %s "$full") bytes"
    rm -rf "$work"
}
