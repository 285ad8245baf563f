// UTF-8 inside the program, UTF-16 at the Windows call, by the one reading
// of UTF-8 (TextUnits).
#pragma once

#include <string>
#include <string_view>

namespace dxfsxf::win32 {

std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

// Whether two names are one as Windows compares file names: ordinal, each
// code unit in Windows' upper case (CompareStringOrdinal ignoring case).
bool SameNameAsWindowsCompares(std::u16string_view a, std::u16string_view b);

}  // namespace dxfsxf::win32
