// The one reading of a registry value, however long: a missing key or value
// is told apart from a read that failed.
#pragma once

#include <windows.h>

#include <string>

#include "platform/OsServices.h"

namespace dxfsxf::win32 {

// name: empty for the key's default value.
[[nodiscard]] ValueRead ReadValue(HKEY root, const std::wstring& subKey, const std::wstring& name);

}  // namespace dxfsxf::win32
