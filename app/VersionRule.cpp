#include "app/VersionRule.h"

#include <charconv>

#include "app/Text.h"

namespace dxfsxf {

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

bool VersionAllows(const TargetProgram& target, const FileKind& kind, const std::string& versionText) {
    const auto from = target.registersFrom[IndexOf(kind)];
    return from && static_cast<float>(NumberValue(versionText.substr(0, 4))) >= *from;
}

std::optional<std::string> VersionTextOf(OsServices& os, const std::string& program) {
    const VersionRead read = os.FileVersionOf(program);
    switch (read.status) {
        case VersionRead::Status::Read: return FormatFileVersion(read.version);
        case VersionRead::Status::None: return std::string();
        case VersionRead::Status::Unreadable: break;
    }
    return std::nullopt;
}

}  // namespace dxfsxf
