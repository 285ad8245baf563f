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

"$root/tests/release/test-certificate.sh" "$work"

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
# The password reaches osslsigncode only as the name of its file: a stand-in
# on PATH records the arguments it is given.
mkdir stand-in
cat >stand-in/osslsigncode <<'STANDIN'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$(dirname "$0")/arguments"
while [ $# -gt 0 ]; do
  case $1 in -in) in=$2; shift ;; -out) out=$2; shift ;; esac
  shift
done
cp "$in" "$out"
STANDIN
chmod +x stand-in/osslsigncode
cp "$bin/dxfsxf.exe" recorded.exe
PATH=$work/stand-in:$PATH DXFSXF_SIGN_PKCS12=$work/signer.p12 DXFSXF_SIGN_PASSWORD_FILE=$work/password \
  "$root/scripts/sign.sh" recorded.exe >/dev/null
[ -s stand-in/arguments ] || fail "the stand-in osslsigncode was not run"
if grep -qF "$(cat password)" stand-in/arguments; then fail "the password stood on osslsigncode's command line"; fi
grep -qx -- "-readpass" stand-in/arguments || fail "osslsigncode was not told to read the password from its file"

# Without a certificate nothing is signed, and the one line says so.
cp "$bin/dxfsxf.exe" unsigned.exe
[ "$(env -u DXFSXF_SIGN_PKCS12 "$root/scripts/sign.sh" unsigned.exe)" = "sign: no certificate given (DXFSXF_SIGN_PKCS12): unsigned.exe is unsigned" ] ||
  fail "an unsigned run did not say so"
cmp -s unsigned.exe "$bin/dxfsxf.exe" || fail "an unsigned run changed the exe"
echo "sign-test: signed $bin/signed/dxfsxf.exe, verified against its CA only"
