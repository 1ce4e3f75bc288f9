# Helpers shared by run.sh, test.sh, bench.sh and screenshot.sh; sourced, never run.

# The repository root, whatever directory the script was started from.
REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# apt waits up to 15 minutes for another apt or dpkg (another build's
# install) to let go of its lock, rather than failing at once.
APT_WAIT=(-o DPkg::Lock::Timeout=900)

step() { printf '==> %s\n' "$*"; }

# Prints the comment at the head of the running script: what it does, its
# options.
script_help() { sed -n '2,/^set -euo/s/^# \{0,1\}//p' "$0"; }

# Sets mode from a script's one option: build without one, NAME for the
# option --NAME of each NAME given; --help prints the script's head comment
# and ends it.
# Usage: read_mode_option USAGE NAME... -- ARG...
read_mode_option() {
    local usage="$1" names=() name
    shift
    while [ "$1" != -- ]; do names+=("$1"); shift; done
    shift
    mode=build
    [ $# -le 1 ] || die "too many arguments ($usage)"
    case "${1:-}" in
    '') return 0 ;;
    -h | --help) script_help; exit 0 ;;
    esac
    for name in "${names[@]}"; do
        if [ "$1" = "--$name" ]; then
            mode=$name
            return 0
        fi
    done
    die "unknown argument '$1' ($usage)"
}
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# Runs one check of a build: says what it does, runs COMMAND, and says how
# long it took; its status is COMMAND's.
# Usage: timed_check WHAT NAME COMMAND...   ("NAME took N s")
timed_check() {
    local what=$1 name=$2 start=$SECONDS status=0
    shift 2
    step "$what"
    "$@" || status=$?
    step "$name took $((SECONDS - start)) s"
    return "$status"
}

# The codename of the Debian release this runs on (bookworm, trixie, ...).
debian_release() {
    (. /etc/os-release && printf '%s\n' "${VERSION_CODENAME:-}")
}

# Whether scripts/windows.sh builds in a fresh Debian 13 root rather than on
# this machine: on Debian 12 as root (in_fresh_root.sh needs root), unless
# ENERGY_WINDOWS_HERE=1 asks for Debian 12's own Qt. The full gate asks too,
# to install no Windows build tools here that the root brings.
windows_build_in_debian13_root() {
    [ "$(debian_release)" = bookworm ] && [ "$(id -u)" -eq 0 ] && [ "${ENERGY_WINDOWS_HERE:-}" != 1 ]
}

# The package names listed in the given files, one a line after which a
# comment may follow. A comment starting with "--full" marks a package needed
# only by the full gate's other stages and the benchmarks, one starting with
# "--slow" a package needed only by the tests labelled slow (which the full
# gate runs): --without-full leaves out both, --with-slow only the first. One
# with "only: CODENAME" marks a package of that Debian release only, where
# another line names what the other release calls it.
# Usage: package_names [--without-full | --with-slow] LIST_FILE...
package_names() {
    local leave_out=''
    case "${1:-}" in
    --without-full) leave_out='--(full|slow)'; shift ;;
    --with-slow) leave_out='--full'; shift ;;
    esac
    awk -v release="$(debian_release)" -v leave_out="$leave_out" '
        {
            name = $0; comment = ""
            if (i = index($0, "#")) { name = substr($0, 1, i - 1); comment = substr($0, i + 1) }
            gsub(/[[:space:]]/, "", name)
            if (name == "") next
            if (leave_out != "" && comment ~ ("^[[:space:]]*" leave_out)) next
            if (match(comment, /only:[[:space:]]*[a-z]+/)) {
                only = substr(comment, RSTART, RLENGTH); sub(/only:[[:space:]]*/, "", only)
                if (only != release) next
            }
            print name
        }' "$@" | sort -u
}

# Installs the Debian packages of the given list files (package_names) that
# are not installed yet; as root directly, otherwise through sudo. With
# --without-full, those marked "# --full" or "# --slow" in their list
# (needed only by the full gate and the benchmarks) are left out; with
# --with-slow only those marked "# --full".
# Usage: ensure_packages [--without-full | --with-slow] LIST_FILE...
ensure_packages() {
    local selection=()
    case "${1:-}" in
    --without-full | --with-slow) selection=("$1"); shift ;;
    esac
    local missing=() pkg
    while read -r pkg; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done < <(package_names "${selection[@]}" "$@")
    if [ ${#missing[@]} -eq 0 ]; then
        step "All needed Debian packages are installed"
        return 0
    fi
    command -v apt-get >/dev/null 2>&1 ||
        die "apt-get not found: this needs Debian 12 (bookworm) or 13 (trixie) with the packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
            sudo=(sudo)
        else
            die "missing Debian packages: ${missing[*]}
       You are not root and sudo cannot be used here. Ask an administrator to run:
         apt-get update && apt-get install -y ${missing[*]}"
        fi
    fi
    step "Installing missing Debian packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${APT_WAIT[@]}" update -q ||
        die "apt-get update failed (is the network or the package mirror reachable?)"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${APT_WAIT[@]}" install -y -q --no-install-recommends "${missing[@]}" ||
        die "could not install: ${missing[*]}"
}

# Configures one build with its CMake preset (CMakePresets.json: default
# in build/, bench in build/ with the benchmarks, sanitize in build-asan/,
# fuzz in build-fuzz/) and builds
# everything in it, or only the given targets and what they need.
# Usage: configure_and_build PRESET [TARGET...]
configure_and_build() {
    local preset="$1"; shift
    step "Configuring the '$preset' build"
    cmake --preset "$preset" -S "$REPO_ROOT" || die "CMake configuration of the '$preset' build failed"
    local targets=()
    if [ $# -gt 0 ]; then
        targets=(--target "$@")
        step "Building $* (preset '$preset')"
    else
        step "Building everything (preset '$preset')"
    fi
    cmake --build --preset "$preset" "${targets[@]}" -j "${ENERGY_JOBS:-$(nproc)}" ||
        die "the '$preset' build failed"
}

# --fresh, into FRESH, when the CMake cache of BUILD_DIR was made with the
# Qt of another folder (another cache folder: other options or versions) or
# from another source folder (the same folder built here and through a
# Debian 13 root, where the repository is /src/energy-savings): the cache
# keeps both paths, and CMake refuses another source folder.
# Usage: fresh_if_other_build BUILD_DIR QT_PREFIX
# shellcheck disable=SC2034 # FRESH is read by the scripts that call this
fresh_if_other_build() {
    local cache="$1/CMakeCache.txt"
    FRESH=()
    if [ -e "$cache" ] && { ! grep -qxF "Qt6_DIR:PATH=$2/lib/cmake/Qt6" "$cache" ||
        ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$REPO_ROOT" "$cache"; }; then
        FRESH=(--fresh)
    fi
}
