#!/usr/bin/env bash
# A program more added as the checklist in docs/architecture.md says (a third
# today): the whole change compiles, and each step left out fails to compile
# for that step. Works on copies of the headers, patched as the checklist
# patches them.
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
import re
import sys
work, mode = sys.argv[1:]
def read(path):
    return open(f"{work}/{path}", encoding="utf-8").read()
def sub(path, pattern, new, last=False):
    """The first (or last) text that matches pattern, made new (\\g<0>: the text itself)."""
    text = read(path)
    found = list(re.finditer(pattern, text, re.M))
    if not found:
        sys.exit(f"third-program: the checklist's place in {path} is gone: {pattern}")
    match = found[-1] if last else found[0]
    open(f"{work}/{path}", "w", encoding="utf-8").write(text[:match.start()] + match.expand(new) + text[match.end():])
# One program more than the table holds, whatever it holds: each place is
# found by its shape, not by a caption or a count another change may alter.
programs = int(re.search(r"std::array<TargetProgram, (\d+)> kTargetPrograms", read("app/TargetProgram.h")).group(1))
last = re.findall(r'^    \{"([^"]+)", "[^"]+", \{.*\}\},$', read("app/TargetProgram.h"), re.M)[-1]
kinds = int(re.search(r"std::array<FileKind, (\d+)> kFileKinds", read("app/FileKind.h")).group(1))
registers = ", ".join(["0.0f"] + ["std::nullopt"] * (kinds - 1))
ids = [int(n) for n in re.findall(r"^    \w+ = (\d+),", read("app/View.h"), re.M)]
tabs = [int(n) for n in re.findall(r"^    \{\w+, \w+, .*, (\d+)\},$", read("ui/ControlTable.h"), re.M)]
option = f"Option1_{programs}"
# The program's row, and the captions that name every program.
sub("app/TargetProgram.h", r"std::array<TargetProgram, \d+> kTargetPrograms", f"std::array<TargetProgram, {programs + 1}> kTargetPrograms")
sub("app/TargetProgram.h", r'^    \{"[^"]+", "[^"]+", \{.*\}\},$', '\\g<0>\n    {"ZEPHYR", "ZEPHYR.exe", {%s}},' % registers, last=True)
for caption in ("kWindowCaption", "kFrame1Caption"):
    sub("ui/ControlTable.h", r'^(inline constexpr std::string_view %s = "[^"]*%s)' % (caption, re.escape(last)), "\\1・ZEPHYR")
if mode in ("complete", "without-row"):
    # Its option button's id and its entry of kProgramOptions.
    sub("app/View.h", r"^    \w+ = %d,.*$" % max(ids), f"\\g<0>\n    {option} = {max(ids) + 1},  // target program {programs}")
    sub("app/View.h", r"(kProgramOptions\{[^}]*)\}", f"\\1, ControlId::{option}}}")
if mode == "complete":
    # Its row of the control table.
    sub("ui/ControlTable.h", r"^    \{\w+, \w+, .*\},$",
        f"\\g<0>\n    {{{option}, Option, Frame1, kTargetPrograms[{programs}].caption, 2280, 240, 1215, 255, {max(tabs) + 1}}},",
        last=True)
PY
printf '#include "ui/ControlTable.h"\nint main() { return static_cast<int>(dxfsxf::kControlTable.size()); }\n' >"$work/main.cpp"
"$cxx" -std=c++20 -fsyntax-only -I"$work" "$work/main.cpp"
