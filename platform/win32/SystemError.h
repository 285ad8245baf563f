// The system's own words for a Win32 error code.
#pragma once

#include <string>

namespace dxfsxf::win32 {

// Without the trailing line break; 「エラー N（Windows のエラー番号）」 where the system has no text.
std::string SystemErrorText(unsigned long code);

}  // namespace dxfsxf::win32
