#!/usr/bin/env bash
# Builds dxfsxf.exe and starts it under Wine, in your WINEPREFIX (or Wine's
# default prefix), so the associations it shows and writes are your own.
# Without $DISPLAY it starts a virtual display of its own, saves a PNG of
# the window, says where, and ends the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/build-windows.sh dxfsxf
exe=$root/build/windows/bin/dxfsxf.exe

locpath=$(scripts/ja-locale.sh "$root/build/windows/run")
if [ -n "$locpath" ]; then export LOCPATH=$locpath; fi
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8 2>/dev/null
# No Mono or Gecko installer prompts, no desktop files for the associations.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"

if [ -n "${DISPLAY:-}" ]; then
  exec wine "$exe"
fi

width=440 height=400
number=
for candidate in $(seq 91 160); do
  if [ ! -e "/tmp/.X$candidate-lock" ] && [ ! -e "/tmp/.X11-unix/X$candidate" ]; then number=$candidate; break; fi
done
[ -n "$number" ] || { echo "run: no free display number" >&2; exit 1; }
Xvfb ":$number" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 </dev/null &
xvfb=$!
export DISPLAY=":$number"
trap 'kill "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done

# A new prefix is made first, so the wait below is for the program alone.
wineboot -i >/dev/null 2>&1 || true
# Wine's virtual desktop draws the window frame without a window manager.
wine explorer "/desktop=dxfsxf,${width}x${height}" "$exe" >/dev/null 2>&1 </dev/null &
desktop=$!
sleep 6
png=$root/build/windows/dxfsxf-window.png
import -window root "$png"
# End what this script started: the program (the desktop's child) and the desktop.
pkill -P "$desktop" 2>/dev/null || true
kill "$desktop" 2>/dev/null || true
wait "$desktop" 2>/dev/null || true
echo "No display: the window was saved to $png"
