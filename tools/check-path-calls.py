#!/usr/bin/env python3
"""Every path call of the program and of its tests takes its path through
win32::AtAnyLength (platform/win32/AnyLength.h), the one form Windows takes
at any length: a path past MAX_PATH in the plain form fails on a Windows
without LongPathsEnabled, and Wine has no such limit to show it.

    python3 tools/check-path-calls.py [FILE...]

With no files, the tracked C++ files of platform/win32, ui/win32, tests and
bench, but the fixture programs (tests/fixtures), which stand alone, link
nothing of the program's and write only beside themselves. Prints each call
that does not, and exits 1 if there is one.
"""
import re
import subprocess
import sys

# Each call, and how many of its first arguments are paths.
CALLS = {
    "CopyFileW": 2, "CopyFileExW": 2, "MoveFileW": 2, "MoveFileExW": 2, "ReplaceFileW": 3,
    "CreateHardLinkW": 2, "CreateSymbolicLinkW": 2,
    "DeleteFileW": 1, "CreateDirectoryW": 1, "RemoveDirectoryW": 1, "GetFileAttributesW": 1,
    "GetFileAttributesExW": 1, "SetFileAttributesW": 1, "CreateFileW": 1, "FindFirstFileW": 1,
    "FindFirstFileExW": 1,
}
CALL = re.compile(r"\b(" + "|".join(CALLS) + r")\(")
WRAPPED = re.compile(r"\s*((dxfsxf::)?win32::)?AtAnyLength\(")


def arguments(text, start):
    """The argument texts of the call whose '(' is just before start."""
    found, depth, begin = [], 0, start
    for at in range(start, len(text)):
        c = text[at]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                found.append(text[begin:at])
                return found
            depth -= 1
        elif c == "," and depth == 0:
            found.append(text[begin:at])
            begin = at + 1
    return found


def problems(path):
    text = open(path, encoding="utf-8").read()
    for match in CALL.finditer(text):
        name = match.group(1)
        for index, argument in enumerate(arguments(text, match.end())[:CALLS[name]]):
            if not WRAPPED.match(argument):
                line = text.count("\n", 0, match.start()) + 1
                yield f"{path}:{line}: {name}'s path {index + 1} does not go through AtAnyLength: {argument.strip()}"


files = sys.argv[1:] or subprocess.run(
    ["git", "ls-files", "platform/win32", "ui/win32", "tests", "bench"], capture_output=True, text=True,
    check=True).stdout.split()
files = [path for path in files if path.endswith((".cpp", ".h")) and not path.startswith("tests/fixtures/")]
found = [problem for path in files for problem in problems(path)]
for problem in found:
    print(problem)
if found:
    print(f"check-path-calls: {len(found)} path calls outside the one form (platform/win32/AnyLength.h)")
sys.exit(1 if found else 0)
