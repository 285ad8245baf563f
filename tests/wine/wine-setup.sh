#!/usr/bin/env bash
# Prepares Wine for the tests: its prefixes under STATE_DIR (Windows 10 at
# 96, 120, 144 and 192 DPI, Windows 7 at 96), the test drives of
# tests/support/test-drives.txt and Q:, a drive that answers late, a Japanese
# locale and a virtual display of our own. (scripts/bench.sh adds F:, the
# benchmark's flat folder.)
#   wine-setup.sh STATE_DIR
set -euo pipefail
for tool in wine wineboot wineserver Xvfb localedef; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "wine-setup: '$tool' is not installed; run scripts/install-deps.sh (see README)." >&2
    exit 1
  fi
done
state=$(mkdir -p "$1" && cd "$1" && pwd)  # the drives' links must not depend on the current folder
here=$(cd "$(dirname "$0")" && pwd)

# Leaves $state/locale/ja_JP.UTF-8 behind where the system lacks the locale; wine-env.sh uses it.
"$here/../../scripts/ja-locale.sh" "$state" >/dev/null

# A virtual display on a free number.
"$here/wine-cleanup.sh" "$state" 2>/dev/null || true
for number in $(seq 91 160); do
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$state/xvfb.log" 2>&1 </dev/null &
  pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$number" ]; then
    echo "$pid" >"$state/xvfb.pid"
    echo ":$number" >"$state/display"
    break
  fi
done
[ -f "$state/display" ] || { echo "wine-setup: no virtual display could be started" >&2; exit 1; }

# Q:\: a drive that answers late (FUSE): listing Q:\slow takes 6 s, and so
# does reading its label; Q:\slow\verdal.exe is found once it answers.
slow_source="$state/slow-source"
mkdir -p "$slow_source/a" "$slow_source/slow" "$slow_source/z" "$state/slow-drive"
: >"$slow_source/slow/verdal.exe"
printf 'OSOI\n' >"$slow_source/.windows-label"
: >"$state/slow-events"
/usr/bin/python3 "$here/slow-drive.py" "$slow_source" "$state/slow-drive" "$state/slow-events" 6 \
  >"$state/slow-drive.log" 2>&1 </dev/null &
echo $! >"$state/slow-drive.pid"
for _ in $(seq 50); do
  mountpoint -q "$state/slow-drive" && break
  sleep 0.1
done
mountpoint -q "$state/slow-drive" || { cat "$state/slow-drive.log" >&2; echo "wine-setup: the slow drive could not be mounted (FUSE)" >&2; exit 1; }

# shellcheck source=test-drives.sh
source "$here/test-drives.sh"
# The shared folders first (the search tree's 100,000 files), made once.
test_drives_fill "$state/drives-shared" "$state/drives-shared"

# A prefix is ready when Wine can start a program in it: a wineboot that
# failed (seen while three prefixes were made at once: it exits 53, "could not
# load kernel32.dll") leaves one where every start ends at once.
starts_a_program() {
  [ "$(wine cmd /c echo dxfsxf-prefix-ok 2>/dev/null | tr -d '\r')" = dxfsxf-prefix-ok ]
}
make_prefix() {
  rm -rf "$WINEPREFIX"
  wineboot -i >"$state/wineboot-$prefix.log" 2>&1 || return 1
  wineserver -w
  # Frames and captions without a window manager; no crash dialog waiting for a click.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null || return 1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null || return 1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null || return 1
  wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null || return 1
  # Wine's own Marlett (Debian's fonts-wine) draws the title bar's buttons;
  # this Wine does not find it in its data folder, so the prefix holds a copy.
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
  fi
  # Wine 8 reports Windows 7 unless told: the users run Windows 10 and 11.
  wine reg add 'HKCU\Software\Wine' /v Version /d "$dxfsxf_windows" /f >/dev/null || return 1
  wineserver -w
  starts_a_program || return 1
  touch "$WINEPREFIX/.dxfsxf-ready-$dxfsxf_windows"
}

preparing=()
for prefix in 96 120 144 192 win7; do
  (
    # shellcheck source=wine-env.sh
    source "$here/wine-env.sh" "$state" "$prefix"
    dpi=$dxfsxf_dpi
    ready="$WINEPREFIX/.dxfsxf-ready-$dxfsxf_windows"
    if [ -f "$ready" ] && ! starts_a_program; then
      echo "wine-setup: prefix $prefix, kept from an earlier run, does not start a program; making it again"
      rm -f "$ready"
    fi
    if [ ! -f "$ready" ]; then
      for attempt in 1 2; do
        make_prefix && break
        echo "wine-setup: prefix $prefix does not start a program; wineboot said:"
        tail -5 "$state/wineboot-$prefix.log"
        wineserver -k 2>/dev/null || true
        [ "$attempt" = 2 ] && exit 1
        echo "wine-setup: making prefix $prefix again, once"
      done
    fi
    # The test drives: folders of the build tree, never C:.
    test_drives_fill "$state/drives-$prefix" "$state/drives-shared"
    test_drives_map "$state/drives-$prefix" "$state/drives-shared"
    ln -sfn "$state/slow-drive" "$WINEPREFIX/dosdevices/q:"
    # Kept running between the tests' starts; ended by wine-cleanup.sh. The
    # one the check above started must end first, or this one cannot start.
    wineserver -w
    wineserver -p
  ) >"$state/setup-$prefix.log" 2>&1 </dev/null &
  preparing+=($!)
done
status=0
for pid in "${preparing[@]}"; do
  wait "$pid" || status=1
done
if [ "$status" != 0 ]; then
  cat "$state"/setup-*.log >&2
  echo "wine-setup: a prefix could not be prepared" >&2
  exit 1
fi
# A prefix made twice says so.
cat "$state"/setup-*.log | grep -h '^wine-setup:' || true
echo "wine-setup: ready, display $(cat "$state/display")"
