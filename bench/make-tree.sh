#!/usr/bin/env bash
# Makes the benchmark's drive tree: 5,000 folders of 20 files (100,000 files).
#   make-tree.sh DIR
set -euo pipefail
dir=$1
[ -f "$dir/.complete" ] && exit 0
rm -rf "$dir"
for top in $(seq -w 1 50); do
  for sub in $(seq -w 1 100); do
    folder="$dir/project $top/drawing set $sub"
    mkdir -p "$folder"
    (cd "$folder" && touch part{01..20}.dxf)
  done
done
touch "$dir/.complete"
