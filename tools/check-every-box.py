#!/usr/bin/env python3
"""Finds every box of app/Messages.h in the tests of every box, with no list
to keep: a new message function fails here until its tests have it.

A box is a text of namespace message that the program itself uses (outside
app/Messages.cpp); the rest are parts of boxes. Each box has its whole
wording in a test of tests/unit/MessagesTest.cpp, and each box or part that
takes outside text (a path, a drive, a reason...) is in the table the tests
of every box run, tests/support/EveryBox.h.
  check-every-box.py [SOURCE_DIR]
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
# The parameters that carry text from outside the program.
OUTSIDE = {"path", "drive", "where", "reason", "what", "readBack", "currentName", "foundName", "foundPath", "name"}


def message_texts(header):
    namespace = re.search(r"namespace message \{(.*)\}  // namespace message", header, re.S).group(1)
    texts = {}
    for match in re.finditer(r"^std::string (\w+)\(([^)]*)\)", namespace, re.M):
        params = {p.split()[-1].split("=")[0] for p in match.group(2).split(",") if p.strip()}
        texts[match.group(1)] = params
    for match in re.finditer(r"^inline constexpr std::string_view (k\w+) =", namespace, re.M):
        texts[match.group(1)] = set()
    return texts


def test_bodies(source):
    """Each TEST's name and its body, up to the next TEST."""
    starts = list(re.finditer(r"^TEST\((\w+), (\w+)\)", source, re.M))
    for i, start in enumerate(starts):
        end = starts[i + 1].start() if i + 1 < len(starts) else len(source)
        yield start.group(2), source[start.end():end]


def uses(text, name, helpers):
    """Whether text calls message::name, itself or through a helper of the tests that does."""
    if re.search(r"message::%s\b" % name, text):
        return True
    return any(re.search(r"\b%s\(" % helper, text) for helper in helpers.get(name, ()))


def main():
    texts = message_texts((root / "app/Messages.h").read_text())
    program = ""
    for folder in ("app", "ui", "platform"):
        for path in sorted((root / folder).rglob("*.cpp")):
            if path.name != "Messages.cpp":
                program += path.read_text()
    boxes = [name for name in texts if re.search(r"message::%s\b" % name, program)]

    # The tests' helpers that compose a box: the function around each call.
    helpers = {}
    support = (root / "tests/support/BoxAfterRegistration.h").read_text()
    for match in re.finditer(r"^\w[\w:<> ]* (\w+)\([^)]*\) \{\n(.*?)^\}", support, re.M | re.S):
        for name in texts:
            if re.search(r"message::%s\b" % name, match.group(2)):
                helpers.setdefault(name, []).append(match.group(1))

    bodies = dict(test_bodies((root / "tests/unit/MessagesTest.cpp").read_text()))
    wording = "".join(bodies.values())
    every = (root / "tests/support/EveryBox.h").read_text()
    faults = []
    for name in boxes:
        if not uses(wording, name, helpers):
            faults.append(f"message::{name} is a box with no whole wording in tests/unit/MessagesTest.cpp")
    for name, params in texts.items():
        if params & OUTSIDE and not uses(every, name, helpers):
            faults.append(
                f"message::{name} takes outside text ({', '.join(sorted(params & OUTSIDE))}) and is not in "
                "EveryBoxWithOutsideText (tests/support/EveryBox.h)")
    for fault in faults:
        print(fault)
    if not boxes:
        print("check-every-box: no box found in app/Messages.h")
        return 1
    print(f"check-every-box: {len(boxes)} boxes and {len(texts) - len(boxes)} parts, {len(faults)} left out")
    return 1 if faults else 0


sys.exit(main())
