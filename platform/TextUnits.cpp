#include "platform/TextUnits.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/GraphemeTable.h"

namespace dxfsxf {

namespace {
using grapheme::Break;

// The range of a sorted table that holds c; null where none does.
template <typename Range, std::size_t N>
const Range* RangeHolding(const Range (&ranges)[N], char32_t c) {
    const Range* after = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                                          [](char32_t code, const Range& r) { return code < r.first; });
    return after != std::begin(ranges) && c <= (after - 1)->last ? after - 1 : nullptr;
}

Break BreakOf(char32_t c) {
    const auto* range = RangeHolding(grapheme::kBreakRanges, c);
    return range ? range->property : Break::Other;
}

bool IsPictographic(char32_t c) { return RangeHolding(grapheme::kPictographicRanges, c) != nullptr; }

bool IsControl(Break b) { return b == Break::Control || b == Break::CR || b == Break::LF; }

// UAX #29's rules between two characters, GB3 to GB999.
bool Joins(Break before, Break after, bool joinedPictographic, bool afterPictographic, std::size_t regionals) {
    if (before == Break::CR && after == Break::LF) return true;  // GB3
    if (IsControl(before) || IsControl(after)) return false;     // GB4, GB5
    if (before == Break::L && (after == Break::L || after == Break::V || after == Break::LV || after == Break::LVT))
        return true;                                                                                           // GB6
    if ((before == Break::LV || before == Break::V) && (after == Break::V || after == Break::T)) return true;  // GB7
    if ((before == Break::LVT || before == Break::T) && after == Break::T) return true;                        // GB8
    if (after == Break::Extend || after == Break::ZWJ) return true;                                            // GB9
    if (after == Break::SpacingMark) return true;                                                              // GB9a
    if (before == Break::Prepend) return true;                                                                 // GB9b
    if (joinedPictographic && before == Break::ZWJ && afterPictographic) return true;                          // GB11
    if (before == Break::RegionalIndicator && after == Break::RegionalIndicator)
        return regionals % 2 == 1;  // GB12, GB13
    return false;                   // GB999
}
}  // namespace

bool ClusterBreaks::StartsBefore(char32_t c) {
    const Break property = BreakOf(c);
    const bool pictographic = IsPictographic(c);
    const std::size_t units = c >= 0x10000 ? 2 : 1;
    const bool joins = started_ &&
                       Joins(static_cast<Break>(previous_), property, joinedPictographic_, pictographic, regionals_) &&
                       units_ + units <= kLongestCluster;
    // GB11 looks back over the cluster: a pictograph, any Extend, then ZWJ.
    const bool wasPictographic = pictographic_;
    if (!joins) {
        pictographic_ = pictographic;
        joinedPictographic_ = false;
        units_ = 0;
    } else {
        joinedPictographic_ = wasPictographic && property == Break::ZWJ;
        pictographic_ = pictographic || (wasPictographic && property == Break::Extend);
    }
    regionals_ = property == Break::RegionalIndicator ? regionals_ + 1 : 0;
    units_ += units;
    previous_ = static_cast<std::uint8_t>(property);
    started_ = true;
    return !joins;
}

char32_t CodePointAt(std::string_view utf8, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80) return lead;
    const std::size_t needed = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (needed == 0 || at + needed > utf8.size()) return kReplacementCharacter;
    char32_t c = lead & (0x7F >> needed);
    for (std::size_t i = 1; i < needed; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return kReplacementCharacter;
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    // An overlong form or beyond Unicode is no character.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[needed] || c > 0x10FFFF) return kReplacementCharacter;
    length = needed;
    return c;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0, length = 1; at < utf8.size(); at += length)
        units += CodePointAt(utf8, at, length) >= 0x10000 ? 2 : 1;
    return units;
}

std::u16string Utf16Of(std::string_view utf8) {
    std::u16string out;
    for (std::size_t at = 0, length = 1; at < utf8.size(); at += length) {
        char32_t code = CodePointAt(utf8, at, length);
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string Utf8Of(std::u16string_view utf16) {
    std::string out;
    for (std::size_t i = 0, length = 1; i < utf16.size(); i += length) {
        const char32_t code = Utf16CodePointAt(utf16, i, length);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace dxfsxf
