#include <windows.h>

#include "ui/win32/MainWindow.h"

// The keyboard focus: kept as a dialog box keeps it, and the default button with it.
namespace dxfsxf::win32 {

// As a dialog box does: the control that last had the keyboard focus gets it
// back when the window is active again (after a box, the return from
// Settings, a restore).
void MainWindow::GiveFocusBack() {
    HWND to = focusKept_ && IsChild(window_, focusKept_) ? focusKept_ : Item(ControlId::Command4);
    // A button disabled meanwhile (実行 after a registration): the next one in the tab order.
    if (!IsWindowEnabled(to)) to = GetNextDlgTabItem(window_, to, FALSE);
    if (to) MoveFocus(to);
}

// Focus moved by the program: a push button that takes it becomes the
// default one, which Enter presses and which shows so.
void MainWindow::MoveFocus(HWND to) {
    for (const ControlRow& row : kControlTable) {
        if (row.kind != ControlKind::Button) continue;
        HWND button = Item(row.id);
        const auto style = (button == to) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) != static_cast<LONG_PTR>(style))
            SendMessageW(button, BM_SETSTYLE, style, TRUE);
    }
    SetFocus(to);
}

}  // namespace dxfsxf::win32
