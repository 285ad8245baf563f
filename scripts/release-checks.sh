# The release's checks of what it packs, each a function that fails with its
# reason; scripts/release.sh runs them, tests/release/release-checks-test.sh
# feeds each what it must refuse.

# dxfsxf.exe needs no MinGW runtime DLL, and loads only kernel32.dll and
# msvcrt.dll with it: every other DLL comes once the program has limited the
# DLL search to the system folder (delay imports), as one the loader took
# first could be planted beside it.
check_exe_imports() {
  local exe=$1 imports
  if x86_64-w64-mingw32-objdump -p "$exe" | grep -iE 'DLL Name: *(lib|.*gcc|.*stdc|.*winpthread)'; then
    echo "release: $(basename "$exe") needs a MinGW runtime DLL" >&2
    return 1
  fi
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: *//p' | tr 'A-Z' 'a-z' | LC_ALL=C sort | tr '\n' ' ')
  if [ "$imports" != "kernel32.dll msvcrt.dll " ]; then
    echo "release: $(basename "$exe") imports $imports- only kernel32.dll and msvcrt.dll may load with it" >&2
    return 1
  fi
}

# dxfsxf.exe carries exactly one manifest (resource type 24): a linker that
# embeds its own as well fails the MSVC link, or hides the program's
# per-monitor DPI awareness and Common Controls 6.
check_exe_manifest() {
  local exe=$1 count
  count=$(python3 "$(dirname "${BASH_SOURCE[0]}")/../tools/pe-manifests.py" "$exe") || {
    echo "release: $(basename "$exe") is no program file whose resources can be read" >&2
    return 1
  }
  if [ "$count" != 1 ]; then
    echo "release: $(basename "$exe") carries $count manifests, not one" >&2
    return 1
  fi
}

# The order of the entries is part of the archive's bytes, and a file system
# lists in its own: sorted, always.
check_archive_order() {
  unzip -Z1 "$1" | LC_ALL=C sort -c || { echo "release: the archive's entries are not in sorted order" >&2; return 1; }
}
