# shellcheck shell=bash
# ICU's data cut to what the program reads, the number and currency data of
# every locale, as the Windows package and the page carry it. Sourced by
# windows.sh and web.sh, after common.sh;
# never run.
#
# Debian's source of ICU holds its data ready-made (icudtNNl.dat), not the
# sources ICU's data filter works on, so the cut is made from the built
# data with Debian's icu-devtools: item by item (icupkg), and table by
# table within the kept bundles (derb, genrb).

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
# names of languages, countries and units.
# Nor is all of a kept locale bundle read: four fifths of each are its
# calendars, the names of date fields, list patterns and the like, and of a
# currency bundle its currencies' long names and plural forms. Those
# tables are left out too (bundle_tables_kept, below): each bundle is
# written out as text by derb, cut, and built again by genrb against the
# tree's own pool of keys. That takes the data from 6.0 to 1.4 MB.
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

# What the program reads of a locale bundle, main or currency: its numbers'
# symbols and patterns (NumberElements) and the characters that reading
# numbers takes as alike (parse); the currencies' symbols, with the
# decimals and separators some currencies have of their own (Currencies),
# and the spacing between a symbol and the digits (currencySpacing); and
# the bundle's parent, which fallback follows (%%Parent). Version and ___
# (an empty bundle's placeholder) cost nothing and keep each bundle valid.
bundle_tables_kept() {
    echo 'NumberElements parse Currencies currencySpacing %%Parent Version ___'
}

# A bundle as derb writes it (four blanks per level), with only the
# tables of bundle_tables_kept, and each currency's long name, the second
# of its strings, empty: the places of its strings stay as ICU reads them.
# Usage: awk -v kept="$(bundle_tables_kept)" -f - BUNDLE.txt
bundle_cut_program() {
    cat <<'AWK'
BEGIN { count = split(kept, names, " "); for (i = 1; i <= count; i++) keep[names[i]] = 1 }
/^    [^ }]/ {
    table = $0; sub(/^    /, "", table); sub(/[ :{].*/, "", table)
    keeping = (table in keep); currency = 0
}
/^[^ ]/ { print; next }
!keeping { next }
table == "Currencies" && /^        [^ }]/ { currency = 1; strings = 0 }
table == "Currencies" && currency && /^            "/ && ++strings == 2 { print "            \"\","; next }
{ print }
AWK
}

# The locale bundles of TREE (. or curr) in ITEMS (as icupkg -x lays them
# out) without the tables the program never reads. The alias locales
# (res_index's AliasLocales, bundles that only name another locale) and
# the tree's own items (pool.res, res_index.res, supplementalData.res)
# stay as they are.
# Usage: slim_bundles ITEMS TREE
slim_bundles() {
    local folder text bundle name
    folder="$(realpath -e "$1/$2")" || die "slim_bundles: no folder $1/$2"
    text="$(realpath -m "$1.text/$2")"
    local -a slimmed=()
    mkdir -p "$text"
    (cd "$folder" && derb -A -d "$text" ./res_index.res) || die "derb could not read $folder/res_index.res"
    awk '/^    AliasLocales\{$/ { inside = 1; next } inside && /^    }$/ { inside = 0 } inside { print $1 }' \
        "$text/res_index.txt" >"$text/aliases"
    for bundle in "$folder"/*.res; do
        name="$(basename "$bundle" .res)"
        if ! [[ "$name" =~ ^[a-z]{2,3}(_[A-Za-z0-9]+)*$|^root$ ]] || [ "$name" = res_index ] ||
            grep -qxF "$name" "$text/aliases"; then
            continue
        fi
        (cd "$folder" && timeout 120 derb -A -d "$text" "./$name.res") || die "derb could not read $bundle"
        awk -v kept="$(bundle_tables_kept)" -f <(bundle_cut_program) "$text/$name.txt" >"$text/$name.cut.txt" ||
            die "cutting $bundle failed"
        mv "$text/$name.cut.txt" "$text/$name.txt"
        slimmed+=("$name.txt")
    done
    [ "${#slimmed[@]}" -gt 100 ] || die "only ${#slimmed[@]} bundles found in $folder"
    genrb -q -s "$text" -d "$folder" --usePoolBundle "$folder" "${slimmed[@]}" >/dev/null ||
        die "genrb could not build the bundles of $folder again (from $text)"
    rm -rf "$text"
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
    (cd "$work" && icupkg -x keep.txt -d items "$full") || die "taking the items out of $full failed (in $work)"
    slim_bundles "$work/items" .
    slim_bundles "$work/items" curr
    (cd "$work" && icupkg -tl -a keep.txt -s items new "$cut") || die "packing ICU's cut data failed (in $work)"
    step "ICU's data: $(wc -l <"$work/keep.txt") of $(wc -l <"$work/all.txt") items," \
        "$(stat -c %s "$cut") of $(stat -c %s "$full") bytes"
    rm -rf "$work"
}
