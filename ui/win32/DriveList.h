#pragma once

#include <string>
#include <vector>

namespace dxfsxf::win32 {

// A drive of the list: its letter, and the text the list shows (DriveEntryText).
struct DriveListEntry {
    char letter;  // lower case
    std::wstring text;
};

// The machine's drives, in the order the system lists them.
std::vector<DriveListEntry> DriveEntries();

}  // namespace dxfsxf::win32
