// Text as Windows counts and compares it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dxfsxf {

// ASCII lower case, as the registry and file names compare.
inline std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The UTF-16 code units of the character a UTF-8 byte starts: none for a
// continuation byte, two for a four-byte character (a surrogate pair).
inline std::size_t Utf16UnitsStartedBy(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) return 0;
    return byte >= 0xF0 ? 2 : 1;
}

// How long a UTF-8 text is where Windows counts: in UTF-16 code units.
inline std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) units += Utf16UnitsStartedBy(c);
    return units;
}

// UTF-8 to UTF-16 and back, where portable code must store what Windows stores.
std::u16string Utf16Of(std::string_view utf8);
std::string Utf8Of(std::u16string_view utf16);

// A character that belongs with the one before it on screen: a combining
// mark, a variation selector, a zero-width joiner or non-joiner, an emoji
// modifier or tag. A character after a zero-width joiner belongs too, and
// regional indicators go in pairs (a flag): a text is never cut inside.
bool ExtendsCluster(char32_t c);
inline bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
inline constexpr char32_t kZeroWidthJoiner = 0x200D;
// Whether a text may be cut between two characters, by the rule above;
// regionalsBefore: how many regional indicators end the text before the cut.
inline bool MayBreakBetween(char32_t before, char32_t after, std::size_t regionalsBefore) {
    return !ExtendsCluster(after) && before != kZeroWidthJoiner &&
           !(IsRegionalIndicator(after) && regionalsBefore % 2 == 1);
}

// The longest path a 260-character path buffer holds besides its NUL (MAX_PATH).
inline constexpr std::size_t kMaxPathLength = 260;

}  // namespace dxfsxf
