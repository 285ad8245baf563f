#!/usr/bin/env bash
# Ends what wine-setup.sh started: the prefixes' wineservers and the virtual display.
#   wine-cleanup.sh STATE_DIR
set -uo pipefail
state=$1
here=$(cd "$(dirname "$0")" && pwd)
for prefix in 96 120 144 192 win7; do
  if [ -d "$state/prefix-$prefix" ]; then
    (
      # shellcheck source=wine-env.sh
      source "$here/wine-env.sh" "$state" "$prefix"
      wineserver -k 2>/dev/null
    )
  fi
done
if [ -f "$state/xvfb.pid" ]; then
  pid=$(cat "$state/xvfb.pid")
  # Only the display we started, not whatever took over its number since.
  [ "$(ps -p "$pid" -o comm= 2>/dev/null)" = Xvfb ] && kill "$pid" 2>/dev/null
  rm -f "$state/xvfb.pid"
fi
rm -f "$state/display"
# The slow drive's file system: unmounted, then its server, if it is ours.
if [ -f "$state/slow-drive.pid" ]; then
  pid=$(cat "$state/slow-drive.pid")
  fusermount3 -u "$state/slow-drive" 2>/dev/null || umount "$state/slow-drive" 2>/dev/null
  ps -p "$pid" -o args= 2>/dev/null | grep -q slow-drive.py && kill "$pid" 2>/dev/null
  rm -f "$state/slow-drive.pid"
fi
exit 0
