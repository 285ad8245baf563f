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

// The one reading of UTF-8: the character at `at`, and its length in bytes.
// A byte that starts no valid sequence (overlong, beyond Unicode, cut
// short) is one byte of U+FFFD. A surrogate's three bytes are read as that
// surrogate: a file name may hold a lone one, and it must come back the same.
char32_t CodePointAt(std::string_view utf8, std::size_t at, std::size_t& length);
inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// How long a UTF-8 text is where Windows counts: in UTF-16 code units.
std::size_t Utf16Length(std::string_view utf8);

// UTF-8 to UTF-16 and back, where portable code must store what Windows
// stores, and at every Windows call; a lone surrogate goes both ways.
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
