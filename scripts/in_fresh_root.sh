#!/usr/bin/env bash
# Runs a command, by default the README's test command, in a fresh minimal
# Debian root of the given release, as on a machine where nothing else is
# installed. Needs root (debootstrap, mount, chroot).
#
#   scripts/in_fresh_root.sh RELEASE [-- COMMAND...]
#       a fresh root of RELEASE (bookworm, trixie), the working files of this
#       repository (those git tracks or would track) in /src/energy-savings,
#       COMMAND run there (default: scripts/test.sh); the root is removed
#       afterwards and the exit status is that of COMMAND
#   scripts/in_fresh_root.sh --keep DIR RELEASE [-- COMMAND...]
#       the same, the root made in DIR and left there afterwards
#   scripts/in_fresh_root.sh --enter DIR [-- COMMAND...]
#       COMMAND (default: a shell) in a root kept before, as it was left
#   --bind HOST_DIR[:DIR] (before RELEASE, may be given more than once)
#       the folder HOST_DIR of this machine, made if missing, seen inside the
#       root at DIR (default: the same path), so that what COMMAND keeps
#       there (a cache, its results) outlives the root
#
# The first run of a release makes its pristine root with
# `debootstrap --variant=minbase` from deb.debian.org and keeps it in
# ENERGY_ROOTS_CACHE (default /var/cache/energy-savings-roots/RELEASE/root);
# every run copies it, so each starts from a fresh root and installs every
# package anew. The downloaded packages are kept beside it (archives/), so
# that later runs need not fetch them again.
# ENERGY_* variables (ENERGY_JOBS, ENERGY_STAGES, ...) are passed in.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage='usage: scripts/in_fresh_root.sh [--keep DIR] [--bind HOST_DIR[:DIR]]... RELEASE [-- COMMAND...] | --enter DIR [-- COMMAND...]'
MIRROR=http://deb.debian.org/debian
CACHE="${ENERGY_ROOTS_CACHE:-/var/cache/energy-savings-roots}"
# What cleanup unmounts, in the order it was mounted (bind below).
mounted=()
# The host's folders seen inside the root (--bind), as HOST_DIR:DIR.
host_folders=()

# Sets keep, enter, release and command (the COMMAND to run, with its
# default); with --enter also root.
read_options() {
    keep='' enter='' release=''
    while [ $# -gt 0 ]; do
        case "$1" in
        --keep) keep="${2:?$usage}"; shift 2 ;;
        --enter) enter="${2:?$usage}"; shift 2 ;;
        --bind) host_folders+=("${2:?$usage}"); shift 2 ;;
        --) shift; break ;;
        -h | --help) script_help; exit 0 ;;
        -*) die "unknown option '$1' ($usage)" ;;
        *) [ -z "$release" ] || die "$usage"; release="$1"; shift ;;
        esac
    done
    command=("$@")
    [ "$(id -u)" -eq 0 ] || die "making and entering a root needs root"

    if [ -n "$enter" ]; then
        [ -z "$release$keep" ] || die "$usage"
        root="$(cd "$enter" && pwd -P)"
        [ -x "$root/bin/sh" ] || die "$root is not a root made by this script"
        [ ${#command[@]} -gt 0 ] || command=(bash)
    else
        [ -n "$release" ] || die "$usage"
        [ ${#command[@]} -gt 0 ] || command=(scripts/test.sh)
    fi
}
# The pristine root of the release, made once; runs at the same time wait
# for the one that makes it.
pristine_root() {
    local dir="$CACHE/$release"
    mkdir -p "$dir/archives"
    (
        flock 9
        if [ ! -d "$dir/root" ]; then
            step "Making a pristine $release root in $dir/root (debootstrap --variant=minbase)" >&2
            rm -rf --one-file-system "$dir/root.new"
            debootstrap --variant=minbase "$release" "$dir/root.new" "$MIRROR" >"$dir/debootstrap.log" 2>&1 ||
                { tail -n 20 "$dir/debootstrap.log" >&2; die "debootstrap of $release failed (log: $dir/debootstrap.log)"; }
            mv "$dir/root.new" "$dir/root"
        fi
    ) 9>"$dir/lock" || exit 1
    printf '%s\n' "$dir/root"
}

# Hard links in folder $2 to the packages in folder $1 that $2 lacks (apt
# replaces a package file, it never writes into one). apt's lock and partial
# downloads stay apart, so that roots in use at the same time never share them.
link_debs() {
    find "$1" -maxdepth 1 -name '*.deb' -exec cp -ln -t "$2" {} + 2>/dev/null || true
}

cleanup() {
    local status=$? pid i
    set +e
    if [ -n "${root:-}" ]; then
        # Whatever the command left running inside the root (daemons the
        # tests started and lost) ends with it, one process at a time.
        for pid in $(ls /proc | grep -E '^[0-9]+$'); do
            [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null
        done
        for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
            umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
        done
        # New packages join the cache for the next run.
        [ -n "$enter" ] || link_debs "$root/var/cache/apt/archives" "$CACHE/$release/archives"
        if [ -z "$enter" ] && [ -z "$keep" ] && [ -d "$root" ]; then
            if findmnt -rno TARGET | grep -q "^$root/"; then
                printf 'error: %s is still mounted on; left in place\n' "$root" >&2
            else
                rm -rf --one-file-system "$root"
            fi
        fi
    fi
    exit "$status"
}

# A fresh root of the release in root (in keep, or in the cache for this
# run alone), copied from the pristine one, with the working files of this
# repository in /src/energy-savings.
make_root() {
    local pristine
    pristine="$(pristine_root)"
    if [ -n "$keep" ]; then
        [ ! -e "$keep" ] || die "$keep exists already"
        mkdir -p "$keep"
        root="$(cd "$keep" && pwd -P)"
    else
        root="$(cd "$(mktemp -d "$CACHE/$release/run.XXXXXX")" && pwd -P)"
    fi
    step "Copying the pristine $release root to $root"
    cp -a "$pristine/." "$root/"
    # The packages downloaded by earlier runs.
    link_debs "$CACHE/$release/archives" "$root/var/cache/apt/archives"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # Installing a package starts no service inside the root: the tests
    # start the daemons they need themselves.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    # A root lives for one run: dpkg need not wait for each file it
    # unpacks to reach the disk.
    printf 'force-unsafe-io\n' >"$root/etc/dpkg/dpkg.cfg.d/energy-savings-unsafe-io"
    step "Copying the working files of $REPO_ROOT to $root/src/energy-savings"
    mkdir -p "$root/src/energy-savings"
    (cd "$REPO_ROOT" && working_files | tar -cf - --ignore-failed-read --null -T -) |
        tar -xf - -C "$root/src/energy-savings"
}

# The names of this repository's working files, each ended by a NUL: those
# git tracks or would track; in a copy without git (an archive, or a copy
# made by this script) or where git is not installed, all but git's own
# folder and the build folders.
working_files() {
    if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . \( -path ./.git -o -path './build' -o -path './build-*' \) -prune -o ! -type d -printf '%P\0'
    fi
}

# mount, remembering the mount point for cleanup.
bind() {
    mount "$@"
    mounted+=("${*: -1}")
}

# What a command in the root needs of the kernel and of this machine.
mount_in_root() {
    bind -t proc proc "$root/proc"
    bind -t sysfs sysfs "$root/sys"
    bind --bind /dev "$root/dev"
    bind --bind /dev/pts "$root/dev/pts"
    bind -t tmpfs tmpfs "$root/dev/shm"
    # The host's /tmp: the root shares the host's network namespace, so an X
    # server inside it listens on the same abstract socket names as those of the
    # host; with the host's /tmp, display numbers are chosen seeing the host's
    # lock files, and no client inside connects to an X server outside.
    bind --bind /tmp "$root/tmp"
    local folder host inside
    for folder in "${host_folders[@]}"; do
        host="${folder%%:*}"
        inside="${folder#*:}"
        [ "$inside" != "$folder" ] || inside="$host"
        [ "${inside#/}" != "$inside" ] || die "--bind $folder: the folder inside the root must be a full path"
        mkdir -p "$host" "$root$inside"
        bind --bind "$host" "$root$inside"
    done
}

# The ENERGY_* variables of this script, for the command in the root: in a
# file only root can read, which the command reads and removes before it
# starts, rather than on a command line, where anyone's ps would show them
# (a signing password among them).
write_passed_variables() {
    local file="$root/run/energy-savings-variables" name
    mkdir -p "$root/run"
    install -m 600 /dev/null "$file"
    while IFS='=' read -r name _; do
        printf 'export %s=%q\n' "$name" "${!name}" >>"$file"
    done < <(env | grep -E '^ENERGY_[A-Z_]+=' || true)
}

# Runs command in the root with a clean environment but for the ENERGY_*
# variables, and exits with its status.
run_in_root() {
    local pass=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM="${TERM:-dumb}")
    write_passed_variables

    step "In the $( (. "$root/etc/os-release" && printf '%s' "$PRETTY_NAME") ) root $root: ${command[*]}"
    local status=0
    chroot "$root" /usr/bin/env -i "${pass[@]}" /bin/bash -c \
        'variables=/run/energy-savings-variables && . "$variables" && rm -f "$variables" && cd /src/energy-savings && exec "$@"' \
        bash "${command[@]}" || status=$?
    step "${command[*]} ended with status $status in the root $root"
    exit "$status"
}

main() {
    read_options "$@"
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    if [ -z "$enter" ]; then make_root; fi
    mount_in_root
    run_in_root
}

main "$@"
