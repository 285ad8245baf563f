// The program's own message box: the same texts, title, icon and buttons as
// the system's MessageBoxW, and its keys (Enter, Esc, Tab, Alt+Y/N), but
// sized by the program for the work area of the owner's monitor at its DPI:
// no wider than that, the buttons always on the screen, the text scrolled
// where it is taller than the screen. The system's box takes its size from
// the text, and an outside text (a long description, a deep path) put its
// edges and buttons off small screens.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Toolkit.h"

namespace dxfsxf::win32 {

enum class BoxButtons { Ok, YesNo };

// IDOK, IDYES or IDNO; IDOK also where the box could not be made.
int ShowBox(HWND owner, const std::wstring& text, const std::wstring& title, MessageIcon icon, BoxButtons buttons);

// Where the box and its parts go for a text, at a DPI, on a work area, over
// a window (or the work area): the window in screen coordinates, the rest
// in its client's.
struct BoxLayout {
    RECT window{}, client{}, icon{}, text{};
    RECT buttons[2]{};
    bool scrolls = false;  // the text is taller than the room it has
};
BoxLayout LayOutBox(const std::wstring& text, MessageIcon icon, BoxButtons buttons, const RECT& work, const RECT& over,
                    UINT dpi);

// The control that holds the box's text, as MessageBoxW's does.
inline constexpr int kBoxTextId = 0xFFFF;

}  // namespace dxfsxf::win32
