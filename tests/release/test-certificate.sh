#!/usr/bin/env bash
# Makes a throwaway code-signing certificate of a throwaway CA, as the
# release tests sign with: in DIR, ca.pem (its CA), other.pem (a CA that did
# not sign it), signer.p12 (the certificate and its key) and password.
#   test-certificate.sh DIR
set -euo pipefail
cd "$1"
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
