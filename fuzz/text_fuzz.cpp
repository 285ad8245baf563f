// Outside text as a box or a field shows it: never a character that moves
// the text around it, valid UTF-8, no line beyond the limit, within the
// length asked for, never cut inside what a reader sees as one character,
// and a path's file name kept where it fits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Text.h"
#include "platform/TextUnits.h"

namespace {
using namespace dxfsxf;

void Check(bool holds) {
    if (!holds) std::abort();
}

// Decodes UTF-8; false on any byte that starts or continues no character.
bool Decode(std::string_view text, std::vector<char32_t>& out) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF5 ? 0
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC2 ? 2
                                                  : 0;
        if (length == 0 || at + length > text.size()) return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            c = c << 6 | (next & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
        if (c < kShortest[length - 1] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        out.push_back(c);
        at += length;
    }
    return true;
}

bool MovesText(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x061C || c == 0x200E ||
           c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The shown text without the line breaks a box's lines added; checks that
// no run of a line is longer than the limit (a box breaks at blanks itself).
std::string Lines(const std::string& shown) {
    std::string joined;
    std::size_t start = 0;
    for (;;) {
        const auto end = shown.find('\n', start);
        const std::string_view line = std::string_view(shown).substr(start,
                                                                     end == std::string::npos ? end : end - start);
        for (std::size_t run = 0; run <= line.size();) {
            const auto blank = std::min(line.find(' ', run), line.size());
            Check(Utf16Length(line.substr(run, blank - run)) <= kBoxLineUnits);
            run = blank + 1;
        }
        joined += line;
        if (end == std::string::npos) return joined;
        start = end + 1;
    }
}

void CheckShown(const std::string& shown, std::size_t maxUnits) {
    std::vector<char32_t> characters;
    Check(Decode(shown, characters));
    for (const char32_t c : characters) Check(c == '\n' || !MovesText(c));
    Check(Utf16Length(Lines(shown)) <= std::max<std::size_t>(maxUnits, 1) + 0);
}

// The places of the shown text (Printable) where a cut may fall: before each
// cluster of the text by the one rule (ClusterBreaks), a control shown as
// its code ("<U+202E>", whose character is a cluster of its own) whole.
std::set<std::size_t> CutsOf(std::string_view text) {
    std::set<std::size_t> cuts;
    ClusterBreaks breaks;
    std::size_t shown = 0;
    for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
        const char32_t c = CodePointAt(text, at, length);
        // A code stands alone: CR and LF, one cluster by the rule, show as two codes.
        if (breaks.StartsBefore(c) || MovesText(c)) cuts.insert(shown);
        shown += MovesText(c)                                   ? std::string_view("<U+0000>").size()
                 : c == kReplacementCharacter || IsSurrogate(c) ? std::string_view("\uFFFD").size()
                                                                : length;
        if (MovesText(c)) cuts.insert(shown);
    }
    cuts.insert(shown);
    return cuts;
}

void CheckCutBetweenCharacters(const std::set<std::size_t>& cuts, std::size_t at) { Check(cuts.count(at) == 1); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t maxUnits = 8 + data[0] % 64 * 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string printable = Printable(text);
    const std::set<std::size_t> cuts = CutsOf(text);
    Check(*cuts.rbegin() == printable.size());
    std::vector<char32_t> characters;
    Check(Decode(printable, characters));
    for (const char32_t c : characters) Check(!MovesText(c));

    const std::string atEnd = ElidedAtEnd(text, maxUnits);
    CheckShown(atEnd, maxUnits);
    const std::string keptAtEnd = Lines(atEnd);
    if (keptAtEnd != printable) {
        Check(keptAtEnd.ends_with("…"));
        const std::string head = keptAtEnd.substr(0, keptAtEnd.size() - std::string("…").size());
        Check(printable.starts_with(head));
        CheckCutBetweenCharacters(cuts, head.size());
    }

    const std::string path = ElidedPath(text, maxUnits);
    CheckShown(path, maxUnits);
    const std::string keptPath = Lines(path);
    if (keptPath != printable) {
        // The "…" the cut put in: the text may hold one of its own.
        std::string head, tail;
        bool cut = false;
        for (auto at = keptPath.find("…"); at != std::string::npos && !cut; at = keptPath.find("…", at + 1)) {
            head = keptPath.substr(0, at);
            tail = keptPath.substr(at + std::string("…").size());
            cut = printable.starts_with(head) && printable.ends_with(tail) &&
                  head.size() + tail.size() <= printable.size();
        }
        Check(cut);
        CheckCutBetweenCharacters(cuts, head.size());
        CheckCutBetweenCharacters(cuts, printable.size() - tail.size());
        // The file name stays whole where it and its backslash fit in half the room.
        const auto slash = printable.rfind('\\');
        const std::string name = slash == std::string::npos ? printable : printable.substr(slash);
        if (Utf16Length(name) <= (maxUnits - 1) / 2) Check(tail.ends_with(name) || tail == name);
    }
    return 0;
}
