#!/usr/bin/env bash
# Makes the release archive BUILD/dxfsxf-<version>-win64.zip (dxfsxf.exe,
# the Japanese guide as text, README.ja.txt, its pictures, the licence) and
# its SHA-256 checksum file beside it, from the Windows program alone (no
# tests), and checks what a user's Windows opens of it. The same commit gives
# the same bytes (scripts/reproduce.sh checks it). Where the environment names
# a certificate, dxfsxf.exe is signed before it is packed (scripts/sign.sh).
#   release.sh [BUILD]        BUILD: the build folder, build/release by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build/release}" && cd "${1:-$root/build/release}" && pwd)
cd "$root"
scripts/install-deps.sh
# shellcheck source=release-checks.sh
source "$root/scripts/release-checks.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DDXFSXF_TESTS=OFF >/dev/null
cmake --build "$build" --target dxfsxf text_guide -j"$(nproc)" >/dev/null

version=$(sed -n 's/^project(dxfsxf VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=dxfsxf-$version-win64
stage=$(mktemp -d)
guide=$(mktemp)
trap 'rm -rf "$stage" "$guide"' EXIT
cmake --install "$build" --prefix "$stage/$name" >/dev/null
exe=$stage/$name/dxfsxf.exe

check_exe_imports "$exe"
check_exe_manifest "$exe"
size=$(stat -c %s "$exe")
if [ "$size" -gt $((1024 * 1024)) ]; then
  echo "release: dxfsxf.exe is $size bytes, more than 1 MiB" >&2
  exit 1
fi
"$root/scripts/sign.sh" "$exe"

# Every entry with the time of the last commit, in one order, with no owner
# or extra times: the archive depends on nothing but the commit.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
find "$stage/$name" -type d -exec chmod 755 {} +
find "$stage/$name" -type f -exec chmod 644 {} +
find "$stage/$name" -exec touch -h -d "@$epoch" {} +
zip=$build/$name.zip
rm -f "$zip" "$zip.sha256"
(cd "$stage" && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -X -D -9 -q "$zip" -@)
# The order of the entries is part of the bytes, and a file system lists in its own.
check_archive_order "$zip"
(cd "$build" && sha256sum "$name.zip" >"$name.zip.sha256")

# Notepad opens the text guide as Japanese only with its byte-order mark, and
# shows it in lines only with CRLF ends.
unzip -p "$zip" "$name/README.ja.txt" >"$guide" || { echo "release: no README.ja.txt in the archive" >&2; exit 1; }
if [ "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" != efbbbf ]; then
  echo "release: README.ja.txt has no UTF-8 byte-order mark" >&2
  exit 1
fi
lines=$(tr -cd '\n' <"$guide" | wc -c)
if [ "$lines" -eq 0 ] || [ "$(grep -c $'\r$' "$guide")" -ne "$lines" ]; then
  echo "release: README.ja.txt has line ends other than CRLF" >&2
  exit 1
fi
# What the archive holds, and nothing else: Windows hides extensions, and a
# Markdown file or one without an extension asks which program opens it.
expected=$(printf '%s\n' "$name/LICENSE.txt" "$name/README.ja.txt" "$name/docs/searching.png" "$name/docs/window.png" "$name/dxfsxf.exe")
if [ "$(unzip -Z1 "$zip" | LC_ALL=C sort)" != "$expected" ]; then
  unzip -Z1 "$zip" >&2
  echo "release: the archive holds other files than dxfsxf.exe, README.ja.txt, LICENSE.txt and the pictures" >&2
  exit 1
fi
# Code copied from the guide must be the code: its blocks are framed, not indented.
if grep -nE '^[[:space:]]+(<\?xml|Windows Registry Editor|Dism)' "$guide" >&2; then
  echo "release: README.ja.txt indents a code block" >&2
  exit 1
fi
# Read in Notepad, Markdown is noise: no heading or table marker, backtick or picture link.
if grep -nE '^#|^\||`|!\[' "$guide" >&2; then
  echo "release: README.ja.txt holds Markdown" >&2
  exit 1
fi
(cd "$build" && sha256sum -c --quiet "$name.zip.sha256")
ls -l "$zip" "$zip.sha256"
