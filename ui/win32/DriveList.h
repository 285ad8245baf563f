#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dxfsxf::win32 {

// A drive of the list: its letter, and the text the list shows (DriveEntryText).
struct DriveListEntry {
    char letter;  // lower case
    std::wstring text;
};

// The machine's drives, in the order the system lists them, each shown by
// its letter alone: reading a label may wait on a drive.
std::vector<DriveListEntry> DriveEntries();
// A drive's entry with its volume label, or a network drive's remote name;
// none where the drive has neither.
std::optional<std::wstring> NamedDriveEntry(char letter);

}  // namespace dxfsxf::win32
