#include "app/Text.h"

#include <charconv>
#include <cstdio>
#include <cctype>

#include "platform/TextUnits.h"

namespace dxfsxf {

std::string VBHTTrim(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double NumberValue(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end < text.size() && text[end] == '.' && end + 1 < text.size() && IsDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && IsDigit(text[end])) ++end;
    }
    if (end == 0) return 0;
    double value = 0;
    std::from_chars(text.data(), text.data() + end, value);
    return value;
}

std::string FormatFileVersion(const FileVersion& version) {
    return std::to_string(version.fileVersionMS >> 16) + "." +
           std::to_string(version.fileVersionMS & 0xFFFFu) + "." +
           std::to_string(version.fileVersionLS >> 16) + "." +
           std::to_string(version.fileVersionLS & 0xFFFFu);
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

// The code point a UTF-8 sequence starts at, and its length in bytes; a byte
// that starts no valid sequence is one byte of U+FFFD, kept as it is.
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t& length) {
    constexpr char32_t kNoCharacter = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80) return lead;
    const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (needed == 0 || at + needed > text.size()) return kNoCharacter;
    char32_t c = lead & (0x7F >> needed);
    for (std::size_t i = 1; i < needed; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return kNoCharacter;
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    length = needed;
    return c;
}
}  // namespace

std::string Printable(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
        const char32_t c = CodePointAt(text, at, length);
        if (!MovesText(c)) {
            shown.append(text.substr(at, length));
            continue;
        }
        char code[16];
        std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
        shown += code;
    }
    return shown;
}

std::string Elided(std::string_view rawText, std::size_t maxUnits) {
    const std::string printable = Printable(rawText);
    const std::string_view text = printable;
    if (Utf16Length(text) <= maxUnits) return std::string(text);
    // Cut at a character's start, leaving room for the ellipsis.
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        units += Utf16UnitsStartedBy(text[at]);
        if (units > maxUnits - 1) return std::string(text.substr(0, at)) + "…";
    }
    return std::string(text);
}

std::string BuildOpenCommand(std::string_view programPath) {
    return "\"" + std::string(programPath) + "\" \"%1\"";
}

}  // namespace dxfsxf
