#!/usr/bin/env bash
# Signs a copy of dxfsxf.exe as a maintainer would (scripts/sign.sh), with a
# throwaway certificate of a throwaway CA, into BIN/signed/dxfsxf.exe, which
# the end-to-end tests then start; the signature must verify against that CA
# and not against another, and name the program and its URL.
#   sign-test.sh BIN
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "sign-test: $*" >&2; exit 1; }

for ca in ca other; do
  openssl req -x509 -newkey rsa:2048 -nodes -keyout $ca.key -out $ca.pem -days 2 -subj "/CN=dxfsxf test $ca" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
done
openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=dxfsxf test signer" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >signer.ext
openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile signer.ext \
  -out signer.pem 2>/dev/null
head -c 18 /dev/urandom | base64 >password
openssl pkcs12 -export -in signer.pem -inkey signer.key -certfile ca.pem -out signer.p12 -passout file:password

mkdir -p "$bin/signed"
cp "$bin/dxfsxf.exe" "$bin/signed/dxfsxf.exe"
DXFSXF_SIGN_PKCS12=$work/signer.p12 DXFSXF_SIGN_PASSWORD_FILE=$work/password \
  DXFSXF_SIGN_URL=https://example.invalid/dxfsxf "$root/scripts/sign.sh" "$bin/signed/dxfsxf.exe" >sign.log 2>&1 ||
  { cat sign.log >&2; fail "signing failed"; }
if grep -qF "$(cat password)" sign.log; then fail "the password was printed"; fi

osslsigncode verify -CAfile ca.pem -in "$bin/signed/dxfsxf.exe" >verify.log 2>&1 ||
  { cat verify.log >&2; fail "the signature does not verify against its CA"; }
grep -q "Signature verification: ok" verify.log || { cat verify.log >&2; fail "no verified signature"; }
grep -q "Text description: dxfsxf" verify.log || { cat verify.log >&2; fail "the signature does not name the program"; }
grep -q "https://example.invalid/dxfsxf" verify.log || { cat verify.log >&2; fail "the signature does not name its URL"; }
if osslsigncode verify -CAfile other.pem -in "$bin/signed/dxfsxf.exe" >other.log 2>&1; then
  cat other.log >&2
  fail "the signature verifies against another CA"
fi
# Without a certificate nothing is signed, and the one line says so.
cp "$bin/dxfsxf.exe" unsigned.exe
[ "$(env -u DXFSXF_SIGN_PKCS12 "$root/scripts/sign.sh" unsigned.exe)" = "sign: no certificate given (DXFSXF_SIGN_PKCS12): unsigned.exe is unsigned" ] ||
  fail "an unsigned run did not say so"
cmp -s unsigned.exe "$bin/dxfsxf.exe" || fail "an unsigned run changed the exe"
echo "sign-test: signed $bin/signed/dxfsxf.exe, verified against its CA only"
