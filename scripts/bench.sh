#!/usr/bin/env bash
# Benchmarks under Wine, in a prefix and virtual display of their own.
# Prints one line per figure; exits non-zero when a figure is past its bound.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/build-windows.sh dxfsxf search_bench startup_bench window_only bare_controls empty_window fit_bench >/dev/null

export DXFSXF_WINE_STATE=$root/build/windows/bench
tests/wine/wine-setup.sh "$DXFSXF_WINE_STATE" >/dev/null
trap 'tests/wine/wine-cleanup.sh "$DXFSXF_WINE_STATE"' EXIT
# The set-up puts the search tree (100,000 files in 5,000 folders) on drive S:;
# F: holds one folder of 100,000 files.
bench/make-flat-folder.sh "$DXFSXF_WINE_STATE/flat-folder/drawings"
ln -sfn "$DXFSXF_WINE_STATE/flat-folder" "$DXFSXF_WINE_STATE/prefix-96/dosdevices/f:"

status=0
bin='Z:'$(echo "$root/build/windows/bin" | tr / '\\')
tests/wine/wine-run.sh build/windows/bin/startup_bench.exe "$bin\\dxfsxf.exe" "$bin\\window_only.exe" \
  "$bin\\bare_controls.exe" "$bin\\empty_window.exe" 15 || status=1
tests/wine/wine-run.sh build/windows/bin/search_bench.exe 'S:\tree\' 21 "$bin\\dxfsxf.exe" 'F:' || status=1

tests/wine/wine-run.sh build/windows/bin/fit_bench.exe || status=1

size=$(stat -c %s build/windows/bin/dxfsxf.exe)
bound=$((1024 * 1024))
if [ "$size" -le "$bound" ]; then verdict=ok; else verdict="PAST BOUND"; status=1; fi
echo "size: dxfsxf.exe $size bytes (bound $bound) $verdict"
exit "$status"
