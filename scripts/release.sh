#!/usr/bin/env bash
# Makes the release archive build/windows/dxfsxf-<version>-win64.zip (dxfsxf.exe,
# the Japanese guide as Markdown and as text, the licence) and its SHA-256
# checksum file beside it, and checks what a user's Windows opens of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/build-windows.sh dxfsxf text_guide
(cd build/windows && cpack -C MinSizeRel)

exe=build/windows/bin/dxfsxf.exe
if x86_64-w64-mingw32-objdump -p "$exe" | grep -iE 'DLL Name: *(lib|.*gcc|.*stdc|.*winpthread)'; then
  echo "release: dxfsxf.exe needs a MinGW runtime DLL" >&2
  exit 1
fi
size=$(stat -c %s "$exe")
if [ "$size" -gt $((1024 * 1024)) ]; then
  echo "release: dxfsxf.exe is $size bytes, more than 1 MiB" >&2
  exit 1
fi
# Notepad opens the text guide as Japanese only with its byte-order mark, and
# shows it in lines only with CRLF ends.
zip=$(ls build/windows/dxfsxf-*-win64.zip)
guide=$(mktemp)
trap 'rm -f "$guide"' EXIT
unzip -p "$zip" '*/README.ja.txt' >"$guide" || { echo "release: no README.ja.txt in the archive" >&2; exit 1; }
if [ "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" != efbbbf ]; then
  echo "release: README.ja.txt has no UTF-8 byte-order mark" >&2
  exit 1
fi
lines=$(tr -cd '\n' <"$guide" | wc -c)
if [ "$lines" -eq 0 ] || [ "$(grep -c $'\r$' "$guide")" -ne "$lines" ]; then
  echo "release: README.ja.txt has line ends other than CRLF" >&2
  exit 1
fi
(cd build/windows && sha256sum -c dxfsxf-*-win64.zip.sha256)
ls -l build/windows/dxfsxf-*-win64.zip*
