#include "platform/win32/RegistryString.h"

#include <cwchar>

#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

std::optional<std::string> StringValue(HKEY root, const std::wstring& subKey, const wchar_t* name) {
    DWORD size = 0;
    if (RegGetValueW(root, subKey.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(root, subKey.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(wcsnlen(value.c_str(), value.size()));
    return ToUtf8(value);
}

}  // namespace dxfsxf::win32
