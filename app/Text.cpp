#include "app/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/TextUnits.h"

namespace dxfsxf {

std::string VBHTTrim(std::string_view text) { return std::string(Trimmed(text.substr(0, text.find('\0')), " ")); }

std::string FormatFileVersion(const FileVersion& version) {
    return std::to_string(version.fileVersionMS >> 16) + "." + std::to_string(version.fileVersionMS & 0xFFFFu) + "." +
           std::to_string(version.fileVersionLS >> 16) + "." + std::to_string(version.fileVersionLS & 0xFFFFu);
}

std::string GroupedNumber(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

namespace {
bool MovesText(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x061C || c == 0x200E ||
           c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

namespace {
// The text as it shows, piece by piece: what a reader sees as one character
// (its marks, selectors and joined characters with it, flags in pairs), or
// the code that stands for one.
std::vector<std::string> PrintablePieces(std::string_view text) {
    std::vector<std::string> pieces;
    // A code's character is a control, a cluster of its own by the rule (GB4, GB5).
    ClusterBreaks breaks;
    for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
        const char32_t c = CodePointAt(text, at, length);
        const bool starts = breaks.StartsBefore(c);
        if (MovesText(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
            pieces.emplace_back(code);
            continue;
        }
        // A byte that starts no character, and a lone surrogate, show as the replacement character.
        const std::string shown = c == kReplacementCharacter || IsSurrogate(c) ? "\uFFFD"
                                                                               : std::string(text.substr(at, length));
        if (starts)
            pieces.push_back(shown);
        else
            pieces.back() += shown;
    }
    return pieces;
}

// The UTF-16 units of the pieces from the one at `from` to the end.
std::size_t UnitsFrom(const std::vector<std::string>& pieces, std::size_t from) {
    std::size_t units = 0;
    for (std::size_t i = from; i < pieces.size(); ++i) units += Utf16Length(pieces[i]);
    return units;
}

// The first pieces that fit in maxUnits.
std::size_t PiecesFitting(const std::vector<std::string>& pieces, std::size_t maxUnits) {
    std::size_t count = 0, units = 0;
    while (count < pieces.size() && units + Utf16Length(pieces[count]) <= maxUnits)
        units += Utf16Length(pieces[count++]);
    return count;
}

// The pieces in lines no wider than kBoxLineUnits where a box could not break them itself.
std::string InBoxLines(const std::vector<std::string>& pieces) {
    std::string text;
    std::size_t runStart = 0, runUnits = 0;  // the run since the last blank or break, in text
    for (const std::string& piece : pieces) {
        const std::size_t units = Utf16Length(piece);
        if (piece == " ") {
            text += piece;
            runStart = text.size(), runUnits = 0;
            continue;
        }
        if (runUnits + units > kBoxLineUnits) {
            const std::size_t slash = text.rfind('\\');
            std::size_t at = slash != std::string::npos && slash >= runStart ? slash + 1 : text.size();
            // After its last backslash the line must still hold what follows it.
            if (Utf16Length(std::string_view(text).substr(at)) + units > kBoxLineUnits) at = text.size();
            text.insert(at, "\n");
            runStart = at + 1;
            runUnits = Utf16Length(std::string_view(text).substr(runStart));
        }
        text += piece;
        runUnits += units;
    }
    return text;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string shown;
    for (const std::string& piece : PrintablePieces(text)) shown += piece;
    return shown;
}

std::string ElidedAtEnd(std::string_view text, std::size_t maxUnits) {
    auto pieces = PrintablePieces(text);
    if (UnitsFrom(pieces, 0) > maxUnits) {
        pieces.resize(PiecesFitting(pieces, maxUnits - 1));
        pieces.emplace_back("…");
    }
    return InBoxLines(pieces);
}

std::string ElidedPath(std::string_view path, std::size_t maxUnits) {
    auto pieces = PrintablePieces(path);
    if (UnitsFrom(pieces, 0) > maxUnits) {
        std::size_t nameStart = pieces.size();
        while (nameStart > 0 && pieces[nameStart - 1] != "\\") --nameStart;
        const std::size_t room = maxUnits - 1;
        const std::size_t endRoom = EndKeptOfMiddleCut(room, UnitsFrom(pieces, nameStart ? nameStart - 1 : 0));
        std::size_t endStart = pieces.size(), endUnits = 0;
        while (endStart > 0 && endUnits + Utf16Length(pieces[endStart - 1]) <= endRoom)
            endUnits += Utf16Length(pieces[--endStart]);
        const std::size_t headCount = PiecesFitting(pieces, room - endUnits);
        std::vector<std::string> cut(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(headCount));
        cut.emplace_back("…");
        cut.insert(cut.end(), pieces.begin() + static_cast<std::ptrdiff_t>(endStart), pieces.end());
        pieces = std::move(cut);
    }
    return InBoxLines(pieces);
}

std::string BuildOpenCommand(std::string_view programPath) { return "\"" + std::string(programPath) + "\" \"%1\""; }

}  // namespace dxfsxf
