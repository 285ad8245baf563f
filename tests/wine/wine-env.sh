# Sourced: the environment of a Wine run in the build tree's own state folder.
#   wine-env.sh STATE_DIR [PREFIX]
# Never the user's prefix: each of the tests' prefixes is a throwaway one
# under STATE_DIR. PREFIX names it: 96, 120, 144 or 192 (Windows 10 at that DPI), or
# win7 (Windows 7 at 96 DPI).
dxfsxf_state=$(cd "$1" && pwd)
dxfsxf_prefix=${2:-96}
case "$dxfsxf_prefix" in
  120) dxfsxf_dpi=120 dxfsxf_windows=win10 ;;
  144) dxfsxf_dpi=144 dxfsxf_windows=win10 ;;
  192) dxfsxf_dpi=192 dxfsxf_windows=win10 ;;
  win7) dxfsxf_dpi=96 dxfsxf_windows=win7 ;;
  *) dxfsxf_dpi=96 dxfsxf_windows=win10 ;;
esac
export WINEPREFIX="$dxfsxf_state/prefix-$dxfsxf_prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="${DXFSXF_DLL_OVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
# Japanese file names need a real ja_JP.UTF-8 locale; wine-setup.sh builds one where the system lacks it.
if [ -d "$dxfsxf_state/locale/ja_JP.UTF-8" ]; then
  export LOCPATH="$dxfsxf_state/locale"
fi
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8 2>/dev/null
if [ -f "$dxfsxf_state/display" ]; then
  DISPLAY=$(cat "$dxfsxf_state/display")
  export DISPLAY
fi
# The test drives of tests/support/test-drives.txt, and the folder that holds
# them, where a test takes a drive away by renaming the folder above it.
# shellcheck source=test-drives.sh
source "$(dirname "${BASH_SOURCE[0]}")/test-drives.sh"
test_drives_export
DXFSXF_TEST_DRIVES="Z:$dxfsxf_state/drives-$dxfsxf_prefix"
export DXFSXF_TEST_DRIVES="${DXFSXF_TEST_DRIVES//\//\\}"
# Q: answers late: listing Q:\slow takes 6 s, and so does its label; each
# late call is written to the events file as it begins and ends.
export DXFSXF_SLOW='Q:\'
DXFSXF_SLOW_EVENTS="Z:$dxfsxf_state/slow-events"
export DXFSXF_SLOW_EVENTS="${DXFSXF_SLOW_EVENTS//\//\\}"
