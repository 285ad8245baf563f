#!/usr/bin/env bash
# A third program added as the checklist in docs/architecture.md says: the
# whole change compiles, and each step left out fails to compile for that
# step. Works on copies of the headers, patched as the checklist patches them.
#   third-program.sh CXX SOURCE_DIR complete|without-option|without-row
set -euo pipefail
cxx=$1 source=$2 mode=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in app ui platform; do
  mkdir -p "$work/$folder"
  cp "$source/$folder"/*.h "$work/$folder/"
done
python3 - "$work" "$mode" <<'PY'
import sys
work, mode = sys.argv[1:]
import re
def sub(path, pattern, new):
    """The first line that matches pattern, made new (with \\0 for the line itself)."""
    text = open(f"{work}/{path}", encoding="utf-8").read()
    changed, count = re.subn(pattern, new, text, count=1, flags=re.M)
    if count == 0:
        sys.exit(f"third-program: the checklist's place in {path} is gone: {pattern}")
    open(f"{work}/{path}", "w", encoding="utf-8").write(changed)
# The program's row, and the captions that name every program. Each place is
# found by its name, not by a caption, which another change may reword.
sub("app/TargetProgram.h", r"std::array<TargetProgram, 2> kTargetPrograms", "std::array<TargetProgram, 3> kTargetPrograms")
sub("app/TargetProgram.h", r'^    \{"QUINOR", .*$', '\\g<0>\n    {"ZEPHYR", "ZEPHYR.exe", {0.0f, std::nullopt}},')
for caption in ("kWindowCaption", "kFrame1Caption"):
    sub("ui/ControlTable.h", r'^(inline constexpr std::string_view %s = "[^"]*)QUINOR' % caption, r"\1QUINOR・ZEPHYR")
if mode in ("complete", "without-row"):
    # Its option button's id and its entry of kProgramOptions.
    sub("app/View.h", r"^    Command4 = 15,.*$", "\\g<0>\n    Option1_2 = 16,  // target program 2")
    sub("app/View.h", r"kProgramOptions\{ControlId::Option1_0, ControlId::Option1_1\}",
        "kProgramOptions{ControlId::Option1_0, ControlId::Option1_1, ControlId::Option1_2}")
if mode == "complete":
    # Its row of the control table.
    sub("ui/ControlTable.h", r"^    \{Command4, .*$",
        "\\g<0>\n    {Option1_2, Option, Frame1, kTargetPrograms[2].caption, 2280, 240, 1215, 255, 16},")
PY
printf '#include "ui/ControlTable.h"\nint main() { return static_cast<int>(dxfsxf::kControlTable.size()); }\n' >"$work/main.cpp"
"$cxx" -std=c++20 -fsyntax-only -I"$work" "$work/main.cpp"
