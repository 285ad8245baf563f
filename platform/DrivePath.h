// Where a path starts, as Windows reads it: the one reading of a drive letter
// and of a share, in UTF-8 inside and in UTF-16 at a Windows call.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dxfsxf {

// "X:" first, X an ASCII letter: a path on a drive letter.
template <typename Char>
constexpr bool StartsWithDriveLetter(std::basic_string_view<Char> path) {
    if (path.size() < 2 || path[1] != Char(':')) return false;
    const auto letter = static_cast<Char>(path[0] | 0x20);
    return letter >= Char('a') && letter <= Char('z');
}
inline bool StartsWithDriveLetter(std::string_view path) { return StartsWithDriveLetter<char>(path); }
inline bool StartsWithDriveLetter(std::wstring_view path) { return StartsWithDriveLetter<wchar_t>(path); }

// "X:\" first: a path from a drive's root.
template <typename Char>
constexpr bool StartsAtADrivesRoot(std::basic_string_view<Char> path) {
    return StartsWithDriveLetter(path) && path.size() >= 3 && path[2] == Char('\\');
}
inline bool StartsAtADrivesRoot(std::string_view path) { return StartsAtADrivesRoot<char>(path); }
inline bool StartsAtADrivesRoot(std::wstring_view path) { return StartsAtADrivesRoot<wchar_t>(path); }

// The letter of the drive a path is on, in lower case, as the drive list
// knows it; nothing where the path names no drive letter.
inline std::optional<char> DriveLetterOf(std::string_view path) {
    if (!StartsWithDriveLetter(path)) return std::nullopt;
    return static_cast<char>(path[0] | 0x20);
}

// The drive a path is on as its checks are grouped: "\\server\share" for a
// share, "X:" for a drive letter; empty for anything else.
std::string DriveOfPath(std::string_view path);

}  // namespace dxfsxf
