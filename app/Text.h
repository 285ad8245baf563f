// Text helpers of the window logic.
#pragma once

#include <string>
#include <string_view>

#include "platform/OsServices.h"

namespace dxfsxf {

// Cuts the text at its first NUL and removes leading and trailing blanks
// (U+0020 only).
std::string VBHTTrim(std::string_view text);

// "a.b.c.d" from the fixed file-version words, each part unsigned 16-bit.
std::string FormatFileVersion(const FileVersion& version);

// A count with its thousands grouped: 12345 -> "12,345".
std::string GroupedNumber(std::size_t count);

// An outside text (a path, a command, a ProgID, a file description, the
// system's error text) as it may show in a box or a field: every character
// that would move or reorder the text around it (C0 and C1 controls, the line
// and paragraph separators U+2028 and U+2029, and every bidirectional
// formatting character: the marks U+061C, U+200E and U+200F, the embeddings
// and overrides U+202A to U+202E, the isolates U+2066 to U+2069) shows as its
// code, "<U+202E>".
std::string Printable(std::string_view text);

// An outside text as a box shows it: printable, and cut to a readable length
// in UTF-16 units, never inside a character or a code; a path of the longest
// length Windows allows stays whole. Then broken into lines no box wider than
// the screen needs: a run of more than kBoxLineUnits units with no blank is
// broken after its last backslash that fits, else where it reaches the limit.
inline constexpr std::size_t kReadableLength = 260;
inline constexpr std::size_t kBoxLineUnits = 64;
// Cut at its end, "…" last.
std::string ElidedAtEnd(std::string_view text, std::size_t maxUnits = kReadableLength);
// A path: cut in its middle, "…" there, so that its end (the file name) stays.
std::string ElidedPath(std::string_view path, std::size_t maxUnits = kReadableLength);

// The open command for a program: its path and the document placeholder,
// each in double quotation marks, so blanks in either survive the shell.
std::string BuildOpenCommand(std::string_view programPath);

}  // namespace dxfsxf
