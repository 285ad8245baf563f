#!/usr/bin/env python3
"""Writes the Japanese guide as plain text that Notepad shows as it reads:
UTF-8 with a byte-order mark and CRLF line ends; headings as 【…】, no
backticks, each table row as a sentence, code blocks between lines of their
own (「――ここから――」, 「――ここまで――」) and not indented, so that what is
copied from them is exactly the code, and pictures named by their file
(docs\\window.png).

    text-guide.py README.ja.md README.ja.txt
"""
import re
import sys

PICTURE = re.compile(r"!\[([^]]*)\]\(([^)]*)\)")
LINK = re.compile(r"\[([^]]+)\]\(([^)]+)\)")


def cells(row):
    return [cell.strip().replace("`", "") for cell in row.strip().strip("|").split("|")]


def table(rows):
    """A table's rows as sentences: "・header: cell、header: cell。"."""
    header = cells(rows[0])
    lines = []
    for row in rows[2:]:
        pairs = [f"{name}: {value}" for name, value in zip(header, cells(row)) if value]
        lines.append("・" + "、".join(pairs) + "。")
    return lines


def plain(markdown):
    out, rows, in_code = [], [], False
    for line in markdown.split("\n"):
        if line.startswith("```"):
            in_code = not in_code
            out.append("――ここから――" if in_code else "――ここまで――")
            continue
        if in_code:
            out.append(line)
            continue
        if line.startswith("|"):
            rows.append(line)
            continue
        if rows:
            out.extend(table(rows))
            rows = []
        heading = re.match(r"#+\s+(.*)", line)
        if heading:
            line = "【" + heading.group(1) + "】"
        line = PICTURE.sub(lambda m: "（図: " + m.group(1) + "、" + m.group(2).replace("/", "\\") + "）", line)
        line = LINK.sub(lambda m: m.group(1) + "（" + m.group(2) + "）", line)
        out.append(line.replace("`", ""))
    if rows:
        out.extend(table(rows))
    return "\n".join(out)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = plain(f.read().replace("\r\n", "\n"))
    with open(target, "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
