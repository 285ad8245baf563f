// The result labels draw their text themselves: wrapped onto the label's
// lines, and with the middle of a long path elided so the file name stays
// visible. Their background is the parent's WM_CTLCOLORSTATIC brush.
#pragma once

#include <windows.h>

namespace dxfsxf::win32 {

// Turns a static control into a result label; false where it cannot be subclassed.
[[nodiscard]] bool MakeResultLabel(HWND label);

}  // namespace dxfsxf::win32
