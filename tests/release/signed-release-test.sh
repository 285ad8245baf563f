#!/usr/bin/env bash
# Makes the release as a maintainer with a certificate would, with a
# throwaway one, in BUILD (build/release-signed by default): the dxfsxf.exe
# the archive holds must be the signed one, and verify against its CA.
#   signed-release-test.sh [BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release-signed}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "signed-release-test: $*" >&2; exit 1; }

"$root/tests/release/test-certificate.sh" "$work"
DXFSXF_SIGN_PKCS12=$work/signer.p12 DXFSXF_SIGN_PASSWORD_FILE=$work/password \
  "$root/scripts/release.sh" "$build" >"$work/release.log" 2>&1 || { cat "$work/release.log" >&2; fail "the release failed"; }
zip=$(ls "$build"/dxfsxf-*-win64.zip)
unzip -p "$zip" "dxfsxf-*-win64/dxfsxf.exe" >"$work/packed.exe"
[ -s "$work/packed.exe" ] || fail "no dxfsxf.exe in $(basename "$zip")"
osslsigncode verify -CAfile "$work/ca.pem" -in "$work/packed.exe" >"$work/verify.log" 2>&1 ||
  { cat "$work/verify.log" >&2; fail "the dxfsxf.exe in the archive is not signed"; }
(cd "$build" && sha256sum -c --quiet "$(basename "$zip").sha256") || fail "the checksum does not match the signed archive"
echo "signed-release-test: the archive holds the signed dxfsxf.exe"
