#!/usr/bin/env bash
# Installs what is missing and builds the Windows preset's targets (all by default).
#   build-windows.sh [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset windows >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset windows "${targets[@]}" -j"$(nproc)"
