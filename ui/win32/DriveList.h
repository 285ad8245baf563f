#pragma once

#include <string>
#include <vector>

namespace dxfsxf::win32 {

// The machine's drives as the drive list shows them (DriveEntryText).
std::vector<std::wstring> DriveEntries();

}  // namespace dxfsxf::win32
