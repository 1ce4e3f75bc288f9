# shellcheck shell=bash
# Authenticode signatures on the Windows build's files, with the maker's own
# code-signing certificate, by Debian's osslsigncode:
#
#   ENERGY_SIGN_PFX            the certificate with its private key, a PKCS#12
#                              file (.pfx, .p12); unset: nothing is signed
#   ENERGY_SIGN_PASSWORD       that file's password (none when unset)
#   ENERGY_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server, optional; unset:
#                              no time stamp, and the signatures count only
#                              while the certificate is valid
#
# The password goes to osslsigncode and openssl on a pipe (-readpass
# /dev/fd/N, -passin fd:3), never on a command line, where ps would show it,
# nor in a file or in what is printed. It stays in the script's own shell:
# of the programs the build starts, only makensis has it in its environment,
# for the signing of the uninstaller (with_signing_password). Tracing
# (set -x) is off wherever the password is handled. (Debian 12's
# osslsigncode 2.5 reads -readpass from a file it opens, Debian 13's 2.9
# from a file or "-" for its input: a pipe's /dev/fd/N serves both.)
#
# Sourced by windows.sh, after common.sh; the MSI step signs its package
# with sign_windows_file. Run, it signs the files given, as NSIS does with
# the uninstaller it writes (installer.nsi):
#   bash scripts/windows_sign.sh FILE...

# What Windows shows as the signed program's name (in the prompt of a
# program that asks for administrator rights).
SIGN_DESCRIPTION='Brenholm Energy Savings Calculator'

# No program started from here carries the password in its environment.
export -n ENERGY_SIGN_PASSWORD

signing_wanted() { [ -n "${ENERGY_SIGN_PFX:-}" ]; }

# Sets xtrace_was to whether tracing was on, and turns it off.
tracing_off() {
    xtrace_was=''
    case $- in *x*) xtrace_was=1; set +x ;; esac
}
tracing_back() { [ -z "$xtrace_was" ] || set -x; }

# Runs openssl pkcs12 on ENERGY_SIGN_PFX with the password on a pipe, with
# the given further options; -legacy opens the older files too (RC2, as
# OpenSSL 1.1 and older Windows exports write them), as osslsigncode does.
# Usage: open_certificate OPTION...
open_certificate() {
    local xtrace_was status=0
    tracing_off
    if [ -n "${ENERGY_SIGN_PASSWORD:-}" ]; then
        openssl pkcs12 -legacy -in "$ENERGY_SIGN_PFX" -passin fd:3 "$@" \
            3< <(printf '%s' "$ENERGY_SIGN_PASSWORD") || status=$?
    else
        openssl pkcs12 -legacy -in "$ENERGY_SIGN_PFX" -passin pass: "$@" || status=$?
    fi
    tracing_back
    return "$status"
}

# Checks once, before the build, that the certificate can sign: the file is
# readable, the password opens it, it holds the private key and it has not
# expired; says whose it is, or in one line that nothing is signed. Takes
# the password out of the environment again where it was exported since.
check_signing_certificate() {
    export -n ENERGY_SIGN_PASSWORD
    if ! signing_wanted; then
        step "Not signing: ENERGY_SIGN_PFX is not set (the program and the installer are unsigned)"
        return 0
    fi
    if [ ! -f "$ENERGY_SIGN_PFX" ] || [ ! -r "$ENERGY_SIGN_PFX" ]; then
        die "cannot read the signing certificate ENERGY_SIGN_PFX=$ENERGY_SIGN_PFX"
    fi
    open_certificate -noout 2>/dev/null ||
        die "cannot open the signing certificate $ENERGY_SIGN_PFX: wrong ENERGY_SIGN_PASSWORD, or not a PKCS#12 file"
    open_certificate -nocerts -nodes 2>/dev/null | grep -c -e '-BEGIN .*PRIVATE KEY-' >/dev/null ||
        die "the signing certificate $ENERGY_SIGN_PFX holds no private key"
    local certificate
    certificate="$(open_certificate -nokeys -clcerts 2>/dev/null)" || certificate=''
    [ -n "$certificate" ] || die "the signing certificate $ENERGY_SIGN_PFX holds no certificate of its key"
    local subject fingerprint expires
    subject="$(openssl x509 -noout -subject -nameopt RFC2253 <<<"$certificate" | sed 's/^subject=//')"
    fingerprint="$(openssl x509 -noout -fingerprint -sha256 <<<"$certificate" | sed 's/^.*=//')"
    expires="$(openssl x509 -noout -enddate <<<"$certificate" | sed 's/^notAfter=//')"
    openssl x509 -noout -checkend 0 <<<"$certificate" >/dev/null ||
        die "the signing certificate $subject expired on $expires"
    step "Signing with the certificate of $subject (SHA-256 fingerprint $fingerprint, valid until $expires)"
    if [ -n "${ENERGY_SIGN_TIMESTAMP_URL:-}" ]; then
        step "Time-stamping the signatures at $ENERGY_SIGN_TIMESTAMP_URL"
    else
        step "No time stamp (ENERGY_SIGN_TIMESTAMP_URL is not set): the signatures count only until $expires"
    fi
}

# Signs FILE in place (a program, a DLL, an installer or an MSI package)
# with SHA-256, replacing a signature it carries; without ENERGY_SIGN_PFX,
# leaves it as it is. A failure ends the script with osslsigncode's words.
sign_windows_file() {
    local file="$1"
    signing_wanted || return 0
    [ -f "$file" ] || die "no file to sign: $file"
    local signed="$file.signing" options=(-pkcs12 "$ENERGY_SIGN_PFX" -h sha256 -n "$SIGN_DESCRIPTION")
    [ -z "${ENERGY_SIGN_TIMESTAMP_URL:-}" ] || options+=(-ts "$ENERGY_SIGN_TIMESTAMP_URL")
    rm -f "$signed"
    local xtrace_was output status=0
    tracing_off
    if [ -n "${ENERGY_SIGN_PASSWORD:-}" ]; then
        output="$(osslsigncode sign "${options[@]}" -readpass <(printf '%s' "$ENERGY_SIGN_PASSWORD") \
            -in "$file" -out "$signed" 2>&1)" || status=$?
    else
        output="$(osslsigncode sign "${options[@]}" -in "$file" -out "$signed" 2>&1)" || status=$?
    fi
    tracing_back
    if [ "$status" -ne 0 ] || [ ! -s "$signed" ]; then
        rm -f "$signed"
        die "signing $file failed:
$output"
    fi
    mv -f "$signed" "$file"
}

# Signs every program and DLL of a folder and its subfolders.
# Usage: sign_windows_folder FOLDER
sign_windows_folder() {
    signing_wanted || return 0
    local file
    while read -r file; do
        sign_windows_file "$file"
    done < <(find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)
}

# The steps of windows.sh, which sets what they read: BUILD_DIR
# (build-windows/) and PACKAGE (the package folder's and the installer's
# name).

# The program and every DLL beside it, before they go into the zip and the
# installer: where Smart App Control or an application control policy is on,
# Windows checks the signature of each file it loads, not the program's
# alone. The DLLs are Qt and ICU as this build made them and the MinGW
# runtime, shipped by the maker with the program.
sign_program() {
    signing_wanted || return 0
    step "Signing the program and its DLLs in build-windows/$PACKAGE/"
    sign_windows_folder "$BUILD_DIR/$PACKAGE"
}

# The makensis options that have NSIS sign the uninstaller it writes, before
# it goes into the installer (installer.nsi): none without a certificate.
# Sets UNINSTALLER_SIGNING.
uninstaller_signing() {
    UNINSTALLER_SIGNING=()
    signing_wanted || return 0
    UNINSTALLER_SIGNING=(-DSIGN_UNINSTALLER="bash \"$REPO_ROOT/scripts/windows_sign.sh\"")
}

# Runs a command with the password in its environment, where signing: NSIS
# runs the signing of the uninstaller itself, as a program of its own.
# Usage: with_signing_password COMMAND [ARGUMENT...]
with_signing_password() {
    if ! signing_wanted; then
        "$@"
        return
    fi
    local xtrace_was status=0
    tracing_off
    ENERGY_SIGN_PASSWORD="${ENERGY_SIGN_PASSWORD:-}" "$@" || status=$?
    tracing_back
    return "$status"
}

# The installer, and an MSI package beside it if one was made.
sign_installers() {
    signing_wanted || return 0
    local file
    for file in "$BUILD_DIR/$PACKAGE-setup.exe" "$BUILD_DIR"/*.msi; do
        [ -e "$file" ] || continue
        step "Signing build-windows/${file##*/}"
        sign_windows_file "$file"
    done
}

# Run rather than sourced: signs the files given.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    source "$(dirname "$0")/common.sh"
    for file in "$@"; do
        sign_windows_file "$file"
    done
fi
