#!/usr/bin/env bash
# Runs each fuzz target for longer than the tests do (default 10 minutes
# each), from the seeds in fuzz/corpus and what earlier runs found.
#   bash scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
seconds=${1:-600}
cmake --preset sanitize
cmake --build --preset sanitize -j"$(nproc)" --target pe_image_fuzz shell_command_fuzz text_fuzz
for target in pe_image shell_command text; do
  found="build/sanitize/fuzz/corpus/$target"
  mkdir -p "$found"
  echo "fuzz: $target for $seconds s"
  (cd build/sanitize/fuzz && "./${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    "$root/$found" "$root/fuzz/corpus/$target")
done
