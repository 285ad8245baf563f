#!/usr/bin/env bash
# Makes one folder of 100,000 files, none of them a CAD program: the walk
# must yield inside a folder, not only between folders.
#   make-flat-folder.sh DIR
set -euo pipefail
dir=$1
[ -f "$dir/../.complete" ] && exit 0
rm -rf "$dir"
mkdir -p "$dir"
(cd "$dir" && printf 'part%06d.dxf\0' $(seq 1 100000) | xargs -0 touch)
touch "$dir/../.complete"
