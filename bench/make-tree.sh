#!/usr/bin/env bash
# Makes the search tree of the benchmark and the end-to-end search tests:
# 5,000 folders of 20 files (100,000 files), none of them a CAD program.
#   make-tree.sh DIR
set -euo pipefail
dir=$1
[ -f "$dir/.complete" ] && exit 0
rm -rf "$dir"
for top in {01..50}; do
  mkdir -p "$dir/project $top/drawing set "{001..100}
  for sub in {001..100}; do
    for part in {01..20}; do : >"$dir/project $top/drawing set $sub/part$part.dxf"; done
  done
done
touch "$dir/.complete"
