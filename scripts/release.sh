#!/usr/bin/env bash
# Makes the release archive build/windows/dxfsxf-<version>-win64.zip (dxfsxf.exe,
# the Japanese guide, the licence) and its SHA-256 checksum file beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/build-windows.sh dxfsxf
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
(cd build/windows && sha256sum -c dxfsxf-*-win64.zip.sha256)
ls -l build/windows/dxfsxf-*-win64.zip*
