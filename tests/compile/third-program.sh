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
def sub(path, old, new):
    text = open(f"{work}/{path}", encoding="utf-8").read()
    if old not in text:
        sys.exit(f"third-program: the checklist's place in {path} is gone: {old}")
    open(f"{work}/{path}", "w", encoding="utf-8").write(text.replace(old, new, 1))
# The program's row, and the captions that name every program.
sub("app/TargetProgram.h", "std::array<TargetProgram, 2> kTargetPrograms", "std::array<TargetProgram, 3> kTargetPrograms")
sub("app/TargetProgram.h", '{"QUINOR", "QUINOR.exe", {0.0f, std::nullopt}},',
    '{"QUINOR", "QUINOR.exe", {0.0f, std::nullopt}},\n    {"ZEPHYR", "ZEPHYR.exe", {0.0f, std::nullopt}},')
sub("ui/ControlTable.h", '"DXFのverdal・QUINOR関連付け"', '"DXFのverdal・QUINOR・ZEPHYR関連付け"')
sub("ui/ControlTable.h", '"verdal・QUINORを検索"', '"verdal・QUINOR・ZEPHYRを検索"')
if mode in ("complete", "without-row"):
    # Its option button's id and its entry of kProgramOptions.
    sub("app/View.h", "    Command4 = 15,  // exit\n", "    Command4 = 15,  // exit\n    Option1_2 = 16,  // target program 2\n")
    sub("app/View.h", "kProgramOptions{ControlId::Option1_0, ControlId::Option1_1}",
        "kProgramOptions{ControlId::Option1_0, ControlId::Option1_1, ControlId::Option1_2}")
if mode == "complete":
    # Its row of the control table.
    sub("ui/ControlTable.h", '    {Command4, Button, std::nullopt, "終了", 1080, 3720, 1815, 375, 0},\n',
        '    {Command4, Button, std::nullopt, "終了", 1080, 3720, 1815, 375, 0},\n'
        '    {Option1_2, Option, Frame1, kTargetPrograms[2].caption, 2280, 240, 1215, 255, 16},\n')
PY
printf '#include "ui/ControlTable.h"\nint main() { return static_cast<int>(dxfsxf::kControlTable.size()); }\n' >"$work/main.cpp"
"$cxx" -std=c++20 -fsyntax-only -I"$work" "$work/main.cpp"
