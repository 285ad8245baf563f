#!/usr/bin/env bash
# The release's own checks refuse what they are there to refuse: an exe with
# one more load-time DLL, or a MinGW runtime DLL; an archive out of order.
# And they let the sound shapes through.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/release-checks.sh
source "$root/scripts/release-checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
expect() {  # expect pass|fail WHAT COMMAND...
  local want=$1 what=$2
  shift 2
  if "$@" >"$work/said" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "release-checks-test: $what: the check should $want, it did $got" >&2
    cat "$work/said" >&2
    failed=1
  fi
}

cat >"$work/plain.c" <<'C'
#include <windows.h>
int main(void) { return (int)GetTickCount() & 1; }
C
cat >"$work/user32.c" <<'C'
#include <windows.h>
int main(void) { return MessageBeep(0) ? 0 : 1; }
C
x86_64-w64-mingw32-gcc -static -o "$work/plain.exe" "$work/plain.c"
x86_64-w64-mingw32-gcc -static -o "$work/user32.exe" "$work/user32.c" -luser32
printf '#include <string>\n#include <cstdio>\nint main() { return std::puts(std::string("x").c_str()); }\n' >"$work/runtime.cpp"
# Linked as MinGW links by default: its C++ runtime as DLLs.
x86_64-w64-mingw32-g++-posix -o "$work/runtime.exe" "$work/runtime.cpp"
expect pass "kernel32 and msvcrt only" check_exe_imports "$work/plain.exe"
expect fail "one more load-time DLL (user32)" check_exe_imports "$work/user32.exe"
expect fail "a MinGW runtime DLL" check_exe_imports "$work/runtime.exe"

# One manifest, none, and two (the program's and a linker's own).
printf '<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0"/>\n' >"$work/m.manifest"
printf '1 24 "%s"\n' "$work/m.manifest" >"$work/one.rc"
printf '1 24 "%s"\n2 24 "%s"\n' "$work/m.manifest" "$work/m.manifest" >"$work/two.rc"
for rc in one two; do
  x86_64-w64-mingw32-windres "$work/$rc.rc" -O coff -o "$work/$rc.res.o"
  x86_64-w64-mingw32-gcc -static -o "$work/$rc.exe" "$work/plain.c" "$work/$rc.res.o"
done
expect pass "one manifest" check_exe_manifest "$work/one.exe"
expect fail "no manifest" check_exe_manifest "$work/plain.exe"
expect fail "two manifests" check_exe_manifest "$work/two.exe"
expect fail "no program file" check_exe_manifest "$work/m.manifest"

mkdir -p "$work/a/docs"
for file in a/LICENSE.txt a/docs/x.png a/dxfsxf.exe; do echo x >"$work/$file"; done
(cd "$work" && printf '%s\n' a/LICENSE.txt a/docs/x.png a/dxfsxf.exe | zip -X -D -q sorted.zip -@)
(cd "$work" && printf '%s\n' a/dxfsxf.exe a/LICENSE.txt a/docs/x.png | zip -X -D -q unsorted.zip -@)
expect pass "entries in sorted order" check_archive_order "$work/sorted.zip"
expect fail "entries out of order" check_archive_order "$work/unsorted.zip"

[ "$failed" = 0 ] && echo "release-checks-test: every check refuses what it must and passes the rest"
exit "$failed"
