#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "platform/RuntimeError.h"
#include "platform/win32/Utf.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MainWindowParts.h"
#include "ui/win32/ResultLabel.h"

// The window's controls: made from the control table, and written and read
// for the logic through the Controls interface.
namespace dxfsxf::win32 {

using namespace main_window;

namespace {

struct ClassAndStyle {
    const wchar_t* windowClass;
    DWORD style;
};

ClassAndStyle ClassAndStyleOf(const ControlRow& row) {
    switch (row.kind) {
        case ControlKind::Frame: return {L"BUTTON", BS_GROUPBOX | WS_GROUP};
        case ControlKind::Option:
            return {L"BUTTON", static_cast<DWORD>(BS_AUTORADIOBUTTON |
                                                  (row.id == kProgramOptions.front() ? WS_GROUP | WS_TABSTOP : 0))};
        case ControlKind::Label: return {L"STATIC", SS_LEFT | SS_NOPREFIX};
        case ControlKind::ResultLabel: return {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_SUNKEN};
        case ControlKind::DriveList: return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP};
        case ControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP};
    }
    return {L"STATIC", 0};
}

}  // namespace

void MainWindow::CreateControls(HINSTANCE instance) {
    const WindowDc dc(window_);
    const Selected font(dc.get(), font_.get());
    // Created in tab order, which is also the order of keyboard focus; frames
    // last, so they lie below the controls they hold and never paint over them.
    auto order = InTabOrder();
    std::stable_partition(order.begin(), order.end(),
                          [](const ControlRow* row) { return row->kind != ControlKind::Frame; });
    for (const ControlRow* row : order) {
        const auto [windowClass, classStyle] = ClassAndStyleOf(*row);
        // Built in the window's start state: a registration waits for a search.
        const bool registers = std::any_of(kKindControls.begin(), kKindControls.end(), [&](const KindControls& kind) {
            return kind.registrationButton == row->id;
        });
        const DWORD style = classStyle | (registers ? WS_DISABLED : 0);
        const RECT rect = PixelRect(*row, dc.get());
        HWND control = CreateWindowExW(
            0, windowClass, ToWide(row->caption).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, rect.left,
            rect.top, rect.right - rect.left, rect.bottom - rect.top, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(DialogItemId(row->id))), instance, nullptr);
        if (!control) throw RuntimeError(CreationFailed("CreateWindowExW", windowClass));
        items_[static_cast<std::size_t>(row->id)] = control;
        captions_[static_cast<std::size_t>(row->id)] = ToWide(row->caption);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        if (row->kind == ControlKind::ResultLabel && !MakeResultLabel(control))
            throw RuntimeError(CreationFailed("SetWindowSubclass", windowClass));
        if (row->kind == ControlKind::Button || row->kind == ControlKind::Option ||
            row->kind == ControlKind::DriveList) {
            if (!SetWindowSubclass(control, &ControlProcedure, 0, reinterpret_cast<DWORD_PTR>(this)))
                throw RuntimeError(CreationFailed("SetWindowSubclass", windowClass));
        }
    }

    SendMessageW(Item(kProgramOptions.front()), BM_SETCHECK, BST_CHECKED, 0);
    FillDriveList();
}

void MainWindow::NameControls() {
    for (const ControlRow& row : kControlTable)
        if (const std::string name = AccessibleName(row); !name.empty()) names_.Give(Item(row.id), ToWide(name));
}

// A write that changes nothing is not made: under Wine each one costs the
// window a round trip, and the start-up writes the state it was built in.
// The captions are kept as written, so that no message asks a control for its own.
void MainWindow::SetCaption(ControlId id, std::string_view text) {
    std::wstring& caption = captions_[static_cast<std::size_t>(id)];
    std::wstring wide = ToWide(text);
    if (caption == wide) return;
    caption = std::move(wide);
    SetWindowTextW(Item(id), caption.c_str());
}

void MainWindow::SetEnabled(ControlId id, bool enabled) {
    HWND control = Item(id);
    if ((IsWindowEnabled(control) != FALSE) == enabled) return;
    // A button disabled under the keyboard focus would leave the keyboard nowhere.
    if (!enabled && GetFocus() == control) MoveFocus(GetNextDlgTabItem(window_, control, FALSE));
    EnableWindow(control, enabled);
}

// A click another program sends to a disabled option (BM_CLICK) still checks
// it: the choice the user made stays.
void MainWindow::KeepOptionChoice(ControlId option, HWND control) {
    if (IsWindowEnabled(control)) {
        chosenOption_ = option;
        return;
    }
    for (const ControlId other : kProgramOptions)
        SendMessageW(Item(other), BM_SETCHECK, other == chosenOption_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool MainWindow::OptionSelected(ControlId option) const {
    return SendMessageW(Item(option), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::SetPointerShape(short shape) {
    pointer_ = shape;
    // Shown at once, before the next mouse move asks for it.
    SetCursor(CursorForPointer(shape));
}

}  // namespace dxfsxf::win32
