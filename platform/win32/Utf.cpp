#include <windows.h>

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

bool SameNameAsWindowsCompares(std::u16string_view a, std::u16string_view b) {
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace dxfsxf::win32
