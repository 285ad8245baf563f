// How the drive list shows a drive: "c: [LABEL]", the letter in lower case,
// then the volume label or a network drive's remote name in brackets when
// there is one.
#pragma once

#include <string>
#include <string_view>

#include "app/Text.h"

namespace dxfsxf {

// The label or a share's name is outside text, which may turn the entry around.
inline std::string DriveEntryText(char letter, std::string_view name) {
    const std::string drive{static_cast<char>(letter | 0x20), ':'};
    return name.empty() ? drive : drive + " [" + Printable(name) + "]";
}

}  // namespace dxfsxf
