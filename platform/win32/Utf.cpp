#include "platform/win32/Utf.h"

#include "platform/TextUnits.h"

namespace dxfsxf::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 code units");

std::wstring ToWide(std::string_view utf8) {
    const std::u16string units = Utf16Of(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string ToUtf8(std::wstring_view wide) {
    return Utf8Of(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace dxfsxf::win32
