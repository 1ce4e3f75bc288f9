#!/usr/bin/env bash
# The signing of the Windows build (scripts/windows_sign.sh) with a throwaway
# self-signed code-signing certificate, made here with its password in the
# environment, over copies of the files scripts/windows.sh built (nothing is
# rebuilt):
#   - the build's own program, the program in its zip and its installer are
#     signed where windows.sh ran with a certificate, unsigned where not;
#   - with no certificate, the signing says in one line that it does not
#     sign, and leaves the files as they are;
#   - a wrong password, a missing file, a file that is no PKCS#12 file and
#     one without a private key each end the signing with what is wrong;
#   - with the certificate, the package folder's program and every DLL, the
#     installer and an MSI package beside it carry a signature that
#     osslsigncode verifies against that certificate and whose signer has its
#     fingerprint;
#   - the uninstaller, signed as NSIS writes it: a small installer of the
#     program alone, made by the build's own step from installer.nsi, is
#     installed silently under Wine; the program and uninstall.exe it writes
#     are signed, and its uninstaller removes it again;
#   - the password is in nothing the signing printed, nor on the command
#     line or in the environment of osslsigncode and openssl (each of their
#     runs recorded by a stand-in first in PATH, which then runs the real
#     one), nor on the command line of makensis;
#   - the signed program of the package starts under Wine and shows its
#     window.
#
#   signing.sh BUILD_DIR PACKAGE VERSION
# BUILD_DIR is build-windows/ (its wine/ the build's Wine prefix), PACKAGE
# the package folder's and the installer's name, VERSION the program's.
set -uo pipefail
[ $# -eq 3 ] || { echo "usage: signing.sh BUILD_DIR PACKAGE VERSION" >&2; exit 2; }
BUILT="$1" PACKAGE="$2" VERSION="$3"
TESTS="$(cd "$(dirname "$0")" && pwd)"
source "$TESTS/../../scripts/common.sh"
source "$REPO_ROOT/scripts/windows_package.sh"
source "$REPO_ROOT/scripts/windows_sign.sh"
WINE_RUN="$REPO_ROOT/scripts/wine_run.sh"
PREFIX="$BUILT/wine"
CAPTION='Brenholm - Energy Savings Calculator'

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Says what a check found, where it failed nothing since BEFORE failures.
# Usage: passed BEFORE MESSAGE
passed() { [ "$failures" -gt "$1" ] || echo "$2"; }

# The throwaway certificate: its PKCS#12 file (PFX) with a random password
# (PASSWORD), the certificate alone (CERTIFICATE) and its SHA-256
# fingerprint (FINGERPRINT); and a PKCS#12 file of the certificate without
# its key (KEYLESS).
make_certificate() {
    local dir="$SCRATCH/certificate"
    mkdir -p "$dir"
    PASSWORD="$(openssl rand -hex 16)"
    CERTIFICATE="$dir/certificate.pem" PFX="$dir/signing.pfx" KEYLESS="$dir/keyless.pfx"
    if ! openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout "$dir/key.pem" -out "$CERTIFICATE" \
        -subj "/CN=Energy Savings throwaway signing check $$/O=Brenholm test" \
        -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" 2>/dev/null ||
        ! SIGN_CHECK_PASSWORD="$PASSWORD" openssl pkcs12 -export -inkey "$dir/key.pem" -in "$CERTIFICATE" \
            -out "$PFX" -passout env:SIGN_CHECK_PASSWORD ||
        ! openssl pkcs12 -export -nokeys -in "$CERTIFICATE" -out "$KEYLESS" -passout pass:keyless; then
        echo "error: openssl could not make the throwaway certificate" >&2
        exit 1
    fi
    rm -f "$dir/key.pem"
    FINGERPRINT="$(openssl x509 -in "$CERTIFICATE" -noout -fingerprint -sha256 | sed 's/^.*=//')"
}

# Stand-ins for osslsigncode, openssl and makensis, first in PATH: each
# writes its command line (and but for makensis, which hands the password
# to NSIS's signing of the uninstaller, its environment) into CALLS, then
# runs the real program.
record_calls() {
    mkdir -p "$SCRATCH/bin"
    CALLS="$SCRATCH/calls"
    : >"$CALLS"
    local name real
    for name in osslsigncode openssl makensis; do
        real="$(command -v "$name")"
        {
            printf '#!/bin/sh\n'
            printf 'printf "%%s\\n" "%s $*" >>"%s"\n' "$name" "$CALLS"
            [ "$name" = makensis ] || printf 'env >>"%s"\n' "$CALLS"
            printf 'exec "%s" "$@"\n' "$real"
        } >"$SCRATCH/bin/$name"
        chmod +x "$SCRATCH/bin/$name"
    done
    PATH="$SCRATCH/bin:$PATH"
}

# A build folder of copies of what the build made: the package folder, the
# installer and the MSI packages beside it.
# Usage: copy_build FOLDER
copy_build() {
    mkdir -p "$1"
    cp -a "$BUILT/$PACKAGE" "$BUILT/$PACKAGE-setup.exe" "$1/"
    local msi
    for msi in "$BUILT"/*.msi; do
        [ ! -e "$msi" ] || cp "$msi" "$1/"
    done
}

# The build's signing steps over the build folder BUILD_DIR, as windows.sh
# runs them, with the environment given; their output goes to LOG (and is
# kept in OUTPUT), their status is returned.
# Usage: run_signing LOG [NAME=VALUE...]
run_signing() {
    local log="$1"
    shift
    (
        set -e
        unset ENERGY_SIGN_PFX ENERGY_SIGN_PASSWORD ENERGY_SIGN_TIMESTAMP_URL
        local setting
        for setting in "$@"; do export "${setting?}"; done
        check_signing_certificate
        sign_program
        sign_installers
    ) >"$log" 2>&1
}

# Whether FILE carries a signature that osslsigncode verifies against the
# throwaway certificate, made with that certificate.
signed_by_certificate() {
    local file="$1" signature="$SCRATCH/signature.pem" signer
    if ! osslsigncode verify -CAfile "$CERTIFICATE" -in "$file" >"$SCRATCH/verify.txt" 2>&1; then
        fail "$file: no signature that verifies against the throwaway certificate:
$(tail -n 5 "$SCRATCH/verify.txt")"
        return 1
    fi
    rm -f "$signature"
    osslsigncode extract-signature -pem -in "$file" -out "$signature" >/dev/null 2>&1
    signer="$(openssl pkcs7 -in "$signature" -print_certs 2>/dev/null | openssl x509 -noout -fingerprint -sha256 2>/dev/null | sed 's/^.*=//')"
    [ "$signer" = "$FINGERPRINT" ] || { fail "$file: signed by $signer, not by the throwaway certificate $FINGERPRINT"; return 1; }
}

# Whether FILE carries no signature.
unsigned() {
    # osslsigncode writes no file over another.
    rm -f "$SCRATCH/none.pem"
    ! osslsigncode extract-signature -pem -in "$1" -out "$SCRATCH/none.pem" >/dev/null 2>&1
}

# Fails where LOG holds the password; WHERE names what LOG is.
# Usage: password_absent LOG WHERE
password_absent() {
    ! grep -q -F -- "$PASSWORD" "$1" || fail "the password is in $2"
}

# The build's own program, the program in its zip and its installer:
# signed where windows.sh ran with a certificate (ENERGY_SIGN_PFX), as this
# check does, unsigned where it ran without.
check_build_as_made() {
    local before=$failures zipped="$SCRATCH/zip/energy-savings.exe" file
    mkdir -p "$SCRATCH/zip"
    unzip -p "$BUILT/$PACKAGE.zip" "$PACKAGE/energy-savings.exe" >"$zipped" 2>/dev/null ||
        fail "no $PACKAGE/energy-savings.exe in $PACKAGE.zip"
    for file in "$BUILT/$PACKAGE/energy-savings.exe" "$zipped" "$BUILT/$PACKAGE-setup.exe"; do
        if [ -n "${ENERGY_SIGN_PFX:-}" ]; then
            ! unsigned "$file" || fail "the build ran with a certificate, yet $file is unsigned"
        else
            unsigned "$file" || fail "the build ran without a certificate, yet $file is signed"
        fi
    done
    passed "$before" "the build: the program, the program in the zip and the installer $([ -n "${ENERGY_SIGN_PFX:-}" ] && echo signed || echo unsigned), as it ran"
}

# No certificate: one line, and the copies as they were.
check_unsigned() {
    local before=$failures
    local build="$SCRATCH/unsigned" log="$SCRATCH/unsigned.log"
    copy_build "$build"
    BUILD_DIR="$build"
    run_signing "$log" || fail "the signing without a certificate failed: $(cat "$log")"
    [ "$(cat "$log")" = "==> Not signing: ENERGY_SIGN_PFX is not set (the program and the installer are unsigned)" ] ||
        fail "without a certificate the signing said: $(cat "$log")"
    if ! diff -r -q "$BUILT/$PACKAGE" "$build/$PACKAGE" >/dev/null ||
        ! cmp -s "$BUILT/$PACKAGE-setup.exe" "$build/$PACKAGE-setup.exe"; then
        fail "without a certificate the signing changed files"
    fi
    rm -rf "$build"
    passed "$before" "unsigned: said so in one line, files unchanged"
}

# Certificates that cannot sign, each with what the signing says about it.
check_refusals() {
    local before=$failures
    local build="$SCRATCH/refused" log="$SCRATCH/refused.log" what pfx password expected
    mkdir -p "$build/$PACKAGE"
    cp "$BUILT/$PACKAGE/energy-savings.exe" "$build/$PACKAGE/"
    BUILD_DIR="$build"
    printf 'not a certificate\n' >"$SCRATCH/text.pfx"
    while IFS='|' read -r what pfx password expected; do
        if run_signing "$log" ENERGY_SIGN_PFX="$pfx" ENERGY_SIGN_PASSWORD="$password"; then
            fail "$what: the signing went on"
        elif ! grep -q -F -- "$expected" "$log"; then
            fail "$what: the signing said \"$(cat "$log")\", not \"$expected\""
        fi
        password_absent "$log" "what the signing said ($what)"
    done <<CASES
a wrong password|$PFX|wrong-$PASSWORD|wrong ENERGY_SIGN_PASSWORD
a missing file|$SCRATCH/missing.pfx|$PASSWORD|cannot read the signing certificate
a folder|$SCRATCH|$PASSWORD|cannot read the signing certificate
no PKCS#12 file|$SCRATCH/text.pfx|$PASSWORD|wrong ENERGY_SIGN_PASSWORD, or not a PKCS#12 file
no private key|$KEYLESS|keyless|holds no private key
CASES
    cmp -s "$BUILT/$PACKAGE/energy-savings.exe" "$build/$PACKAGE/energy-savings.exe" ||
        fail "a refused certificate changed the program"
    rm -rf "$build"
    passed "$before" "refused: a wrong password, a missing file, a folder, no PKCS#12 file, no private key"
}

# The throwaway certificate signs every program, DLL and installer.
check_signed() {
    local before=$failures
    local build="$SCRATCH/signed" log="$SCRATCH/signed.log" file count=0
    copy_build "$build"
    BUILD_DIR="$build"
    run_signing "$log" ENERGY_SIGN_PFX="$PFX" ENERGY_SIGN_PASSWORD="$PASSWORD" ||
        { fail "the signing failed: $(cat "$log")"; return 1; }
    grep -q -F "$FINGERPRINT" "$log" || fail "the signing did not name the certificate's fingerprint: $(cat "$log")"
    password_absent "$log" "what the signing said"
    while read -r file; do
        signed_by_certificate "$file" && count=$((count + 1))
    done < <(find "$build" -type f \( -iname '*.exe' -o -iname '*.dll' -o -iname '*.msi' \) | sort)
    [ "$count" -gt 0 ] || fail "no file was found to sign"
    SIGNED="$build"
    passed "$before" "signed: $count programs, DLLs and installers by the throwaway certificate"
}

# A small installer of the signed program alone, from installer.nsi by the
# build's own step, installed and uninstalled silently under Wine; the
# uninstaller NSIS wrote into it is signed.
check_uninstaller() {
    local before=$failures
    local build="$SCRATCH/installer" log="$SCRATCH/installer.log"
    # NSIS takes the folder after /D= as it is, without quotes: one without
    # spaces, which Wine would quote.
    local folder='C:\signing-check\EnergySavings' installed="$PREFIX/drive_c/signing-check"
    mkdir -p "$build/$PACKAGE"
    cp "$SIGNED/$PACKAGE/energy-savings.exe" "$SIGNED/$PACKAGE/energy-savings.ico" "$build/$PACKAGE/"
    (
        set -e
        BUILD_DIR="$build"
        export ENERGY_SIGN_PFX="$PFX" ENERGY_SIGN_PASSWORD="$PASSWORD"
        check_signing_certificate
        make_installer
        sign_installers
    ) >"$log" 2>&1 || { fail "the small signed installer was not made: $(cat "$log")"; return 1; }
    password_absent "$log" "what making the installer said"
    signed_by_certificate "$build/$PACKAGE-setup.exe" || return 1
    rm -rf "$installed"
    "$WINE_RUN" "$PREFIX" "" "$build/$PACKAGE-setup.exe" /S "/D=$folder" >/dev/null 2>&1 ||
        { fail "the small signed installer did not install"; return 1; }
    WINEPREFIX="$PREFIX" wineserver -w 2>/dev/null || true
    local file
    for file in energy-savings.exe uninstall.exe; do
        if [ -f "$installed/EnergySavings/$file" ]; then
            signed_by_certificate "$installed/EnergySavings/$file"
        else
            fail "the small signed installer wrote no $file"
        fi
    done
    "$WINE_RUN" "$PREFIX" "" "$installed/EnergySavings/uninstall.exe" /S >/dev/null 2>&1 ||
        fail "the signed uninstaller failed"
    WINEPREFIX="$PREFIX" wineserver -w 2>/dev/null || true
    [ ! -e "$installed" ] || { fail "the signed uninstaller left $installed"; rm -rf "$installed"; }
    passed "$before" "installer: the uninstaller NSIS wrote and the installed program signed; uninstalled"
}

# The recorded calls of osslsigncode, openssl and makensis.
check_calls() {
    local before=$failures
    grep -q '^osslsigncode sign ' "$CALLS" || fail "osslsigncode was never run to sign"
    grep -q '^makensis ' "$CALLS" || fail "makensis was never run"
    password_absent "$CALLS" "a command line or an environment"
    passed "$before" "the password: in no output, command line or environment"
}

# The signed program of the package shows its window under Wine.
check_signed_program_starts() {
    WINEPREFIX="$PREFIX" wineserver -w 2>/dev/null || true
    env -u DISPLAY sh "$REPO_ROOT/tests/packaging/with_x_display.sh" \
        sh "$REPO_ROOT/scripts/window_shows.sh" "$CAPTION" "the signed program" \
        env -u QT_QPA_PLATFORM "$WINE_RUN" "$PREFIX" "" "$SIGNED/$PACKAGE/energy-savings.exe" ||
        fail "the signed program did not show its window under Wine"
    WINEPREFIX="$PREFIX" wineserver -k 2>/dev/null || true
}

main() {
    SCRATCH="$(mktemp -d)"
    trap 'rm -rf "$SCRATCH"' EXIT
    check_build_as_made
    make_certificate
    record_calls
    check_unsigned
    check_refusals
    check_signed || exit 1
    check_uninstaller
    check_calls
    check_signed_program_starts
    [ "$failures" -eq 0 ] || { echo "$failures signing check(s) failed" >&2; exit 1; }
}

main
