// Reading a text value of the registry, however long.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace dxfsxf::win32 {

// A REG_SZ value; nothing when it is missing or of another type.
std::optional<std::string> StringValue(HKEY root, const std::wstring& subKey, const wchar_t* name);

}  // namespace dxfsxf::win32
