#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: the cross-compiling emulator of the tests.
# Needs DXFSXF_WINE_STATE (set by the tests) and, optionally, DXFSXF_WINE_PREFIX (96, 144 or win7).
set -euo pipefail
if ! command -v wine >/dev/null 2>&1; then
  echo "wine-run: 'wine' is not installed; run scripts/install-deps.sh (see README)." >&2
  exit 1
fi
: "${DXFSXF_WINE_STATE:?wine-run: DXFSXF_WINE_STATE is not set; run the tests through ctest}"
# shellcheck source=wine-env.sh
source "$(dirname "$0")/wine-env.sh" "$DXFSXF_WINE_STATE" "${DXFSXF_WINE_PREFIX:-96}"
# Wine's own services outlive the program and would hold ctest's output pipe
# open, so the program writes to a file that is shown when it ends.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
wine "$@" >"$output" 2>&1 </dev/null || status=$?
cat "$output"
exit "$status"
