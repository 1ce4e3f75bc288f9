#!/bin/sh
# Installs the desktop files of the build (desktop entry, AppStream metainfo,
# icons) into a scratch root and checks them the way a desktop and a software
# centre read them.
#   check_desktop_files.sh BUILD_DIR SCRATCH_DIR DESKTOP_ID
set -eu
build=$1
scratch=$2
id=$3

rm -rf "$scratch"
DESTDIR="$scratch" cmake --install "$build" --component Desktop --prefix /usr >/dev/null
share="$scratch/usr/share"
desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"

fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "Brenholm Energy Savings Calculator" ] || fail "Name is '$(entry Name)'"
[ "$(entry Exec)" = "energy-savings" ] || fail "Exec is '$(entry Exec)', the program is installed as energy-savings"
case ";$(entry Categories)" in
  *";Utility;"*) ;; *) fail "Categories '$(entry Categories)' lack Utility" ;;
esac
case ";$(entry Categories)" in
  *";Calculator;"*) ;; *) fail "Categories '$(entry Categories)' lack Calculator" ;;
esac

# The launcher finds the icon by the name in Icon=, in every size it asks for.
icon=$(entry Icon)
for size in 16 24 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon named '$icon'"
  file -b "$png" | grep -q "^PNG image data, $size x $size," ||
    fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
done
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named '$icon'"

# The software centre ties the metainfo to the desktop entry by its file name.
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q '@[A-Z_]*@' "$metainfo" && fail "unreplaced placeholder in $metainfo"
echo "desktop entry, metainfo and icons are valid"
