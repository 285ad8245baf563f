#!/usr/bin/env bash
# Wine needs a real ja_JP.UTF-8 C library locale for Japanese file names.
# Prints the LOCPATH to use: empty when the system has the locale, else a
# folder under DIR where this script has built it.
#   ja-locale.sh DIR
set -euo pipefail
if locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; then
  exit 0
fi
dir=$(mkdir -p "$1" && cd "$1" && pwd)/locale
if [ ! -d "$dir/ja_JP.UTF-8" ]; then
  mkdir -p "$dir"
  localedef -i ja_JP -f UTF-8 "$dir/ja_JP.UTF-8" >&2
fi
echo "$dir"
