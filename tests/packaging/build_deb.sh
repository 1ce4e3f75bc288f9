#!/bin/sh
# Builds the Debian package from the build directory with CPack, unpacks it
# into SCRATCH_DIR/root with dpkg -x, and checks what it holds and needs.
#   build_deb.sh BUILD_DIR SCRATCH_DIR DESKTOP_ID
set -eu
build=$1
scratch=$2
id=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
# Without SOURCE_DATE_EPOCH, as a build by hand: the package takes the time
# of the build then.
env -u SOURCE_DATE_EPOCH cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
set -- "$scratch"/deb/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
deb=$1
echo "built $(basename "$deb")"
dpkg-deb --info "$deb"

dpkg -x "$deb" "$scratch/root"
for f in usr/bin/energy-savings \
         usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/man/man1/energy-savings.1.gz \
         usr/share/doc/brenholm-energy-savings/copyright \
         usr/share/doc/brenholm-energy-savings/changelog.gz; do
  [ -f "$scratch/root/$f" ] || fail "the package lacks /$f"
done
program="$scratch/root/usr/bin/energy-savings"
[ -x "$program" ] || fail "/usr/bin/energy-savings is not executable"
file -b "$program" | grep -q '^ELF' || fail "/usr/bin/energy-savings is not a program: $(file -b "$program")"

# An installed program must not reach back into the build tree for libraries.
if readelf -d "$program" | grep -E 'R(UN)?PATH'; then
  fail "the installed program carries a library search path"
fi

# Every library the program links must come with a dependency on its Debian
# package (dpkg-shlibdeps works these out); the plugins and fonts Qt loads at
# run time are listed by hand.
depends=$(dpkg-deb --field "$deb" Depends)
names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || fail "readelf lists no libraries of the program"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for soname in $needed; do
  owner=$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | sed 's/[:,].*//') ||
    fail "no installed Debian package holds $soname"
  [ -n "$owner" ] || fail "no installed Debian package holds $soname"
  echo "$names" | grep -Fxq "$owner" || fail "Depends lacks $owner, the package of $soname: $depends"
done
# Loaded at run time, not linked: the JPEG plugin, the xcb platform plugin,
# the fonts the windows are measured in (the heading's narrow face too) and
# libcups at the first print. Each comes from a package the program depends
# on, whatever that package is called on this Debian release.
for runtime in qt6/plugins/imageformats/libqjpeg.so qt6/plugins/platforms/libqxcb.so \
               LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSansNarrow-Bold.ttf \
               "$multiarch/libcups.so.2"; do
  owners=$(dpkg -S "*/$runtime" 2>/dev/null | sed 's/[:,].*//' | sort -u) || true
  [ -n "$owners" ] || fail "no installed Debian package holds $runtime"
  depended=false
  for owner in $owners; do
    echo "$names" | grep -Fxq "$owner" && depended=true
  done
  $depended || fail "Depends lacks the package of $runtime ($(echo $owners)): $depends"
done
# The Wayland platform plugin is recommended: apt installs it by default, and
# the program still runs through XWayland where it is left out.
recommends=$(dpkg-deb --field "$deb" Recommends)
echo "$recommends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fxq qt6-wayland ||
  fail "Recommends lacks qt6-wayland: $recommends"
echo "$names" | grep -Fxq qt6-wayland && fail "qt6-wayland is a dependency, not a recommendation: $depends"
echo "package contents and dependencies are as expected"
