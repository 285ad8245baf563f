#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode (SHA-256), where the
# environment names a certificate; says in one line that it is unsigned
# where it names none.
#   DXFSXF_SIGN_PKCS12         the certificate and its key, a PKCS#12 file
#   DXFSXF_SIGN_PASSWORD_FILE  a file holding the PKCS#12 file's password
#   DXFSXF_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server (optional)
#   DXFSXF_SIGN_URL            the URL the signature names (optional)
#   sign.sh EXE
set -euo pipefail
exe=$1
if [ -z "${DXFSXF_SIGN_PKCS12:-}" ]; then
  echo "sign: no certificate given (DXFSXF_SIGN_PKCS12): $(basename "$exe") is unsigned"
  exit 0
fi
: "${DXFSXF_SIGN_PASSWORD_FILE:?sign: DXFSXF_SIGN_PASSWORD_FILE names no file holding the password}"
# The password is read from its file by osslsigncode itself: it never stands
# on a command line that other users of the machine could read.
options=(-pkcs12 "$DXFSXF_SIGN_PKCS12" -readpass "$DXFSXF_SIGN_PASSWORD_FILE" -h sha256 -n dxfsxf)
if [ -n "${DXFSXF_SIGN_URL:-}" ]; then options+=(-i "$DXFSXF_SIGN_URL"); fi
if [ -n "${DXFSXF_SIGN_TIMESTAMP_URL:-}" ]; then options+=(-ts "$DXFSXF_SIGN_TIMESTAMP_URL"); fi
# osslsigncode writes a new file only.
signed=$exe.signing.$$
rm -f "$signed"
trap 'rm -f "$signed"' EXIT
osslsigncode sign "${options[@]}" -in "$exe" -out "$signed" >/dev/null
mv "$signed" "$exe"
echo "sign: $(basename "$exe") signed with $(basename "$DXFSXF_SIGN_PKCS12")"
