// Which paths' checks may wait on their drive: the one rule for every check
// of a path, and for what is read at once or not at all.
#pragma once

#include <string>

namespace dxfsxf::win32 {

// A share, or a drive letter that is not a fixed or RAM disk of this PC (a
// network, removable or optical drive, one that is gone): such a drive may
// take as long to answer as its network or its disk does. A path on no drive
// may not.
bool DriveMayWait(const std::string& path);

}  // namespace dxfsxf::win32
