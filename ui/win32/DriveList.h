#pragma once

#include <string>
#include <vector>

namespace dxfsxf::win32 {

// The machine's drives as the drive list shows them: "c: [LABEL]", the
// letter in lower case, then the volume label or a network drive's remote
// name in brackets when there is one.
std::vector<std::wstring> DriveEntries();

}  // namespace dxfsxf::win32
