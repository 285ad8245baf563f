#include "platform/OsServices.h"
#include "platform/TextUnits.h"

namespace dxfsxf {

RegistryValue RegistryText(std::string_view utf8, unsigned long type) {
    RegistryValue value{type, {}};
    for (const char16_t unit : Utf16Of(utf8) + u'\0') {
        value.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return value;
}

std::optional<std::string> TextOf(const RegistryValue& value) {
    if (value.type != kRegSz) return std::nullopt;
    std::u16string units;
    for (std::size_t i = 0; i + 1 < value.bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(value.bytes[i] | value.bytes[i + 1] << 8);
        if (unit == u'\0') break;
        units += unit;
    }
    return Utf8Of(units);
}

}  // namespace dxfsxf
