// Text as Windows counts and compares it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dxfsxf {

// ASCII lower case, as the registry and file names compare.
template <typename Char>
std::basic_string<Char> LowerAsciiOf(std::basic_string_view<Char> text) {
    std::basic_string<Char> lower(text);
    for (Char& c : lower)
        if (c >= Char('A') && c <= Char('Z')) c = static_cast<Char>(c - Char('A') + Char('a'));
    return lower;
}
inline std::string LowerAscii(std::string_view text) { return LowerAsciiOf(text); }
inline std::wstring LowerAscii(std::wstring_view text) { return LowerAsciiOf(text); }

// A text without the blanks given at its start, at its end, or at both: the
// one trimming, for UTF-8 inside and UTF-16 at a Windows call.
namespace trimming {
template <typename Char>
constexpr std::basic_string_view<Char> Start(std::basic_string_view<Char> text, std::basic_string_view<Char> blanks) {
    const auto first = text.find_first_not_of(blanks);
    return first == text.npos ? text.substr(text.size()) : text.substr(first);
}
template <typename Char>
constexpr std::basic_string_view<Char> End(std::basic_string_view<Char> text, std::basic_string_view<Char> blanks) {
    const auto last = text.find_last_not_of(blanks);
    return last == text.npos ? text.substr(0, 0) : text.substr(0, last + 1);
}
}  // namespace trimming
constexpr std::string_view TrimmedStart(std::string_view text, std::string_view blanks) {
    return trimming::Start(text, blanks);
}
constexpr std::wstring_view TrimmedStart(std::wstring_view text, std::wstring_view blanks) {
    return trimming::Start(text, blanks);
}
constexpr std::string_view TrimmedEnd(std::string_view text, std::string_view blanks) {
    return trimming::End(text, blanks);
}
constexpr std::wstring_view TrimmedEnd(std::wstring_view text, std::wstring_view blanks) {
    return trimming::End(text, blanks);
}
constexpr std::string_view Trimmed(std::string_view text, std::string_view blanks) {
    return TrimmedEnd(TrimmedStart(text, blanks), blanks);
}

// The one reading of UTF-8: the character at `at`, and its length in bytes.
// A byte that starts no valid sequence (overlong, beyond Unicode, cut
// short) is one byte of U+FFFD. A surrogate's three bytes are read as that
// surrogate: a file name may hold a lone one, and it must come back the same.
char32_t CodePointAt(std::string_view utf8, std::size_t at, std::size_t& length);
inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The one reading of UTF-16: the character at `at`, and its length in units.
// A surrogate pair is one character; a lone surrogate is read as itself, as a
// file name may hold one. (A 32-bit wchar_t, on Linux, holds each in one.)
template <typename Unit>
constexpr char32_t Utf16CodePointAt(std::basic_string_view<Unit> utf16, std::size_t at, std::size_t& length) {
    const auto first = static_cast<char32_t>(utf16[at]);
    length = 1;
    if (first < 0xD800 || first > 0xDBFF || at + 1 >= utf16.size()) return first;
    const auto second = static_cast<char32_t>(utf16[at + 1]);
    if (second < 0xDC00 || second > 0xDFFF) return first;
    length = 2;
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
}

// How long a UTF-8 text is where Windows counts: in UTF-16 code units.
std::size_t Utf16Length(std::string_view utf8);

// UTF-8 to UTF-16 and back, where portable code must store what Windows
// stores, and at every Windows call; a lone surrogate goes both ways.
std::u16string Utf16Of(std::string_view utf8);
std::string Utf8Of(std::u16string_view utf16);

// What a reader sees as one character: Unicode's extended grapheme clusters
// (UAX #29, rules GB1 to GB999, of the Unicode version GraphemeTable.h
// names). Fed a text's characters in order, it says before which one a
// cluster starts; a text is cut only there. A cluster that has grown to
// kLongestCluster UTF-16 units ends there too, so that outside text (a
// character and 10,000 marks) never makes one piece that cannot be cut.
inline constexpr std::size_t kLongestCluster = 32;
class ClusterBreaks {
public:
    // Whether a cluster starts before c (always before the first); c is then read.
    bool StartsBefore(char32_t c);

private:
    bool started_ = false;
    std::uint8_t previous_ = 0;        // the grapheme break property of the last character
    bool pictographic_ = false;        // the cluster so far: Extended_Pictographic, then Extend only
    bool joinedPictographic_ = false;  // ... and then a zero-width joiner
    std::size_t regionals_ = 0;        // regional indicators that end the text
    std::size_t units_ = 0;            // UTF-16 units of the cluster so far
};

// A path cut in its middle, "…" there, keeps of the room it has for its own
// text this much at its end: the file name whole (from its backslash) where
// it fits, and at least half the room; a name longer than the room keeps its
// end, the start then left out. The room counts in the units its reader
// measures: UTF-16 units in a box, pixels in a field.
inline std::size_t EndKeptOfMiddleCut(std::size_t room, std::size_t nameFromBackslash) {
    const std::size_t end = nameFromBackslash > room - room / 2 ? nameFromBackslash : room - room / 2;
    return end < room ? end : room;
}

// The longest path a 260-character path buffer holds besides its NUL (MAX_PATH).
inline constexpr std::size_t kMaxPathLength = 260;

}  // namespace dxfsxf
