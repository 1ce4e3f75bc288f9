#!/bin/sh
# Builds the Debian package twice the README's way (the default preset, the
# program only, then cpack) from two copies of the sources in two different
# folders, with the same SOURCE_DATE_EPOCH but a different umask, time zone
# and locale, and checks that the two packages are the same bytes.
#   deb_reproducible.sh SOURCE_DIR SCRATCH_DIR
set -eu
source_dir=$1
scratch=$2
jobs=${ENERGY_JOBS:-$(nproc)}

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"

# The sources as they are in the working tree, without build folders: the
# files git tracks or would track where it can list them, otherwise the tree
# without build*/ and .git.
copy_sources() {
  mkdir -p "$1"
  if git -C "$source_dir" ls-files --error-unmatch CMakeLists.txt >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
       tar -cf - --ignore-failed-read --null -T -) | tar -xf - -C "$1"
  else
    (cd "$source_dir" && tar -cf - --exclude='./build*' --exclude=./.git .) | tar -xf - -C "$1"
  fi
}

# Time, the compiler cache and the caller's own CMake settings stay out: a
# cached object file would hide a build that gives different bytes.
build_package() {
  dir=$1
  started=$(date +%s)
  copy_sources "$dir"
  (
    cd "$dir"
    unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER CXXFLAGS CFLAGS LDFLAGS
    # 13 December 2026, 12:00 UTC, the date of the release.
    export CCACHE_DISABLE=1 SOURCE_DATE_EPOCH=1797163200
    cmake --preset default >"$dir.configure.log" 2>&1 ||
      { cat "$dir.configure.log" >&2; exit 1; }
    cmake --build --preset default --target energy-savings -j "$jobs" >"$dir.build.log" 2>&1 ||
      { tail -n 50 "$dir.build.log" >&2; exit 1; }
    cpack --config build/CPackConfig.cmake -B build/package >"$dir.cpack.log" 2>&1 ||
      { cat "$dir.cpack.log" >&2; exit 1; }
  ) || fail "the package could not be built in $dir"
  echo "built in $dir in $(( $(date +%s) - started )) s"
}

(umask 022; TZ=UTC LC_ALL=C.UTF-8 build_package "$scratch/a/src")
(umask 077; TZ=Pacific/Kiritimati LC_ALL=POSIX build_package "$scratch/second-folder/energy-savings-sources")

set -- "$scratch"/a/src/build/package/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "the first build made no single .deb: $*"
first=$1
set -- "$scratch"/second-folder/energy-savings-sources/build/package/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "the second build made no single .deb: $*"
second=$1
sha256sum "$first" "$second"

if ! cmp "$first" "$second"; then
  # Where they differ, file by file, to find what recorded the folder or time.
  for deb in "$first" "$second"; do
    dpkg-deb --ctrl-tarfile "$deb" | tar -tvf - >"$deb.control.list"
    dpkg-deb --fsys-tarfile "$deb" | tar -tvf - >"$deb.data.list"
    dpkg-deb --info "$deb" md5sums >"$deb.md5sums"
  done
  diff "$first.control.list" "$second.control.list" >&2 || true
  diff "$first.data.list" "$second.data.list" >&2 || true
  diff "$first.md5sums" "$second.md5sums" >&2 || true
  fail "the same sources built in two folders give two different packages"
fi
echo "the two packages are identical"
# The two builds are of no further use; on a failure they stay for a look.
rm -rf "$scratch/a/src" "$scratch/second-folder/energy-savings-sources"
