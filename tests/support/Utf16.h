// UTF-8 to UTF-16, to know what the registry must hold for a UTF-8 text.
#pragma once

#include <string>
#include <string_view>

#include "platform/TextUnits.h"

namespace dxfsxf::test {

inline std::u16string Utf16(std::string_view utf8) { return Utf16Of(utf8); }

}  // namespace dxfsxf::test
