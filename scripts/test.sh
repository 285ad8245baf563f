#!/usr/bin/env bash
# Checks the format and the Windows workflow, builds the presets and runs every test: the window logic with its fakes
# on Linux, again under the sanitizers with the fuzz targets, then the Windows program, its services and its window under Wine,
# that two builds of the release give the same bytes, and that a signed
# release packs the signed exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
jobs=$(nproc)

# One format for the whole tree (.clang-format, Debian 12's clang-format 14).
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Every path call takes its path in the one form Windows takes at any length:
# Wine has no MAX_PATH limit to show a call that does not.
python3 tools/check-path-calls.py

# The Windows build machine's workflow, and the Windows test command's
# PowerShell, checked here before they run there.
scripts/lint-workflows.sh
scripts/lint-powershell.sh

cmake --preset host
cmake --build --preset host -j"$jobs"
ctest --preset host

# The same unit tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and each fuzz target for a bounded number of inputs (scripts/fuzz.sh runs longer).
cmake --preset sanitize
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize

# The same unit tests under ThreadSanitizer: the search lists on workers, and
# the checks of a slow drive's paths run on them.
cmake --preset thread
cmake --build --preset thread -j"$jobs"
ctest --preset thread

cmake --preset windows
cmake --build --preset windows -j"$jobs"
ctest --preset windows

# The same commit gives the same exe and archive, built twice in fresh folders;
# a maintainer's certificate signs the exe the archive holds.
scripts/reproduce.sh
tests/release/signed-release-test.sh
tests/release/release-checks-test.sh
