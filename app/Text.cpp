#include "app/Text.h"

#include <charconv>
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

std::string Elided(std::string_view text, std::size_t maxUnits) {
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
