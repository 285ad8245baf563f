#!/usr/bin/env bash
# Draws docs/window.png and docs/searching.png from the real window under
# Wine, in the test run's throwaway prefix: verdal found on M:, a viewer in
# force for both kinds, and a search of S: under way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" >/dev/null
state=$root/build/windows/wine
tests/wine/wine-setup.sh "$state" >/dev/null
trap 'tests/wine/wine-cleanup.sh "$state"' EXIT
out=$root/build/windows/pictures
mkdir -p "$out"
DXFSXF_PICTURES="Z:$(echo "$out" | tr / '\\')" DXFSXF_WINE_STATE=$state \
  tests/wine/wine-run.sh build/windows/bin/e2e_tests.exe --gtest_also_run_disabled_tests --gtest_filter=Pictures.*
for picture in window searching; do
  convert "$out/$picture.bmp" -colors 256 "docs/$picture.png"
done
echo "draw-pictures: docs/window.png, docs/searching.png"
