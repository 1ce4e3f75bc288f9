#!/bin/sh
# Checks the Debian package that build_deb.sh made and unpacked as Debian's
# own tools do: lintian reports no error and no warning, and man renders the
# manual page the package installs without a warning. cmake --install
# installs the same manual page, copyright and changelog.
#   check_deb_with_debian_tools.sh BUILD_DIR SCRATCH_DIR   (the SCRATCH_DIR of build_deb.sh)
set -eu
build=$1
scratch=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

set -- "$scratch"/deb/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single package in $scratch/deb: $*"
deb=$1
root=$scratch/root

# Every tag lintian finds, informational ones too, is shown; only errors (E:)
# and warnings (W:) fail. lintian's status then says only whether it could
# check the package; its note on stderr that it runs as root is no tag.
report=$(lintian --fail-on none --info --display-info "$deb") ||
  fail "lintian could not check $deb"
echo "lintian --info $(basename "$deb"):"
echo "$report"
if echo "$report" | grep -E '^[EW]: '; then
  fail "lintian reports errors or warnings on the package"
fi

page=$root/usr/share/man/man1/energy-savings.1.gz
[ -f "$page" ] || fail "the package lacks /usr/share/man/man1/energy-savings.1.gz"
# "man energy-savings" finds it where the package puts it.
found=$(man --manpath="$root/usr/share/man" -w energy-savings 2>&1) ||
  fail "man energy-savings finds no page in the package: $found"
case "$found" in
  */usr/share/man/man1/energy-savings.1.gz) ;;
  *) fail "man energy-savings finds $found instead of $page" ;;
esac
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
  fail "man cannot render the manual page: $warnings"
[ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
echo "$text" | grep -q 'energy-savings - ' || fail "the manual page has no NAME line: $text"
for variable in LC_ALL LC_NUMERIC LC_MONETARY LANG; do
  echo "$text" | grep -q "^ *$variable" || fail "the manual page does not explain $variable"
done
installed=$scratch/installed
rm -rf "$installed"
DESTDIR="$installed" cmake --install "$build" --component Documentation --prefix /usr >/dev/null
for f in usr/share/man/man1/energy-savings.1.gz \
         usr/share/doc/brenholm-energy-savings/copyright \
         usr/share/doc/brenholm-energy-savings/changelog.gz; do
  cmp "$installed/$f" "$root/$f" || fail "cmake --install does not install the package's /$f"
done

echo "lintian reports no error or warning, and man renders the page without warnings"
