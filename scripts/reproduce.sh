#!/usr/bin/env bash
# Builds the release twice, in two fresh folders, and compares the SHA-256 of
# dxfsxf.exe and of the archive: exits non-zero where they differ. Unsigned:
# a signature is the maintainer's and differs with its time.
#   reproduce.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "$root/build/reproduce.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset DXFSXF_SIGN_PKCS12
status=0
for what in a b; do
  "$root/scripts/release.sh" "$work/$what" >/dev/null
done
for file in bin/dxfsxf.exe "$(cd "$work/a" && ls dxfsxf-*-win64.zip)"; do
  first=$(sha256sum <"$work/a/$file" | cut -d' ' -f1)
  second=$(sha256sum <"$work/b/$file" | cut -d' ' -f1)
  echo "$first  a/$file"
  echo "$second  b/$file"
  if [ "$first" != "$second" ]; then
    echo "reproduce: two builds of the same commit give two different $(basename "$file")" >&2
    status=1
  fi
done
exit "$status"
