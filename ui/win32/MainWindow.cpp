#include <windows.h>

#include "ui/win32/MainWindow.h"

#include <commctrl.h>

#include <memory>

#include "app/Messages.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf.h"
#include "ui/win32/MainWindowParts.h"

// The window itself: its class, its making and showing, and its window
// procedures. Its other jobs each have a file: the controls
// (MainWindowControls.cpp), the layout by DPI (MainWindowLayout.cpp), the
// drive list (MainWindowDrives.cpp), the focus (MainWindowFocus.cpp) and the
// result labels' colors (MainWindowColors.cpp).
namespace dxfsxf::win32 {

using namespace main_window;

namespace main_window {

std::optional<ControlId> ControlOf(HWND control) {
    const int item = GetDlgCtrlID(control);
    for (const ControlRow& row : kControlTable)
        if (DialogItemId(row.id) == item) return row.id;
    return std::nullopt;
}

std::string CreationFailed(const char* call, const wchar_t* windowClass) {
    const DWORD error = GetLastError();
    return message::WindowNotMade(call, ToUtf8(windowClass), SystemErrorText(error));
}

RECT OuterRect(unsigned dpi) {
    RECT frame{0, 0, TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, dpi);
    return frame;
}

HCURSOR CursorForPointer(short shape) {
    return LoadCursorW(nullptr, shape == static_cast<short>(MousePointer::Hourglass) ? IDC_WAIT : IDC_ARROW);
}

}  // namespace main_window

namespace {

constexpr int kIconResource = 1;

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                        0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw RuntimeError(CreationFailed("RegisterClassExW", kWindowClass));
}

}  // namespace

void MainWindow::Create(HINSTANCE instance) {
    dpi_ = GetDpiForSystem();
    RegisterWindowClass(instance, &Procedure);
    // Created at its final size and the controls at their final places:
    // every extra move costs start-up time under Wine.
    const RECT frame = OuterRect(dpi_);
    if (!CreateWindowExW(0, kWindowClass, ToWide(kWindowCaption).c_str(), kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this))
        throw RuntimeError(CreationFailed("CreateWindowExW", kWindowClass));
    highContrast_ = HighContrastOn();
    const unsigned dpi = GetDpiForWindow(window_);
    if (dpi != dpi_)
        ApplyDpi(dpi);  // on a monitor of its own DPI
    else
        font_ = CreateUiFont(dpi_);
    CreateControls(instance);
}

void MainWindow::ShowRunningCopy() {
    HWND running = FindWindowW(kWindowClass, nullptr);
    if (!running) return;
    DWORD process = 0;
    GetWindowThreadProcessId(running, &process);
    // The copy the user just started may give the foreground away; the running one may not take it.
    AllowSetForegroundWindow(process);
    SendMessageTimeoutW(running, RegisterWindowMessageW(kShowYourselfMessage), 0, 0, SMTO_ABORTIFHUNG,
                        kShowYourselfTimeoutMilliseconds, nullptr);
}

// Restored if minimised, and in front of the others whether it was or not;
// while a box is open, the box, which is what the user can use.
void MainWindow::BringToFront(HWND window, const FrontCalls& calls) {
    if (IsIconic(window)) calls.show(window, SW_RESTORE);
    calls.foreground(GetLastActivePopup(window));
}

void MainWindow::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    SetFocus(Item(ControlId::Command4));
    PostMessageW(window_, kNameControlsMessage, 0, 0);
    PostMessageW(window_, kLabelDrivesMessage, 0, 0);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = reinterpret_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

// What the controls that take the focus tell the window. The focus they
// take is the one that comes back when the window is active again, however
// it went (Windows takes it away before a minimised window hears that it
// lost the activation). Windows decides what a double-click is, by its own
// time and distance, and sends WM_LBUTTONDBLCLK for the second press; the
// button clicks when that press is released, as for any other.
LRESULT CALLBACK MainWindow::ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR subclass, DWORD_PTR window) {
    auto* self = reinterpret_cast<MainWindow*>(window);
    if (self && message == WM_SETFOCUS) self->focusKept_ = control;
    if (self && message == WM_LBUTTONDBLCLK) self->secondClickOn_ = control;
    if (self && message == WM_LBUTTONDOWN) self->secondClickOn_ = nullptr;
    if (message == WM_NCDESTROY) RemoveWindowSubclass(control, &ControlProcedure, subclass);
    const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
    // The press is over: a later click, by the keyboard or another program, is a click of its own.
    if (self && message == WM_LBUTTONUP && self->secondClickOn_ == control) self->secondClickOn_ = nullptr;
    return result;
}

void MainWindow::Clicked(HWND control) {
    const auto id = ControlOf(control);
    if (!id) return;
    if (RowOf(*id).kind == ControlKind::Option) KeepOptionChoice(*id, control);
    if (RowOf(*id).kind != ControlKind::Button) return;
    if (control == secondClickOn_) {
        secondClickOn_ = nullptr;
        if (onDoubleClick_) onDoubleClick_();
    } else if (onClick_) {
        onClick_(*id);
    }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT showYourself = RegisterWindowMessageW(kShowYourselfMessage);
    if (message == showYourself) {
        BringToFront(window_, FrontCalls{});
        return 1;
    }
    switch (message) {
        case WM_COMMAND:
            // IsDialogMessage turns the Esc key into IDCANCEL.
            if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
                if (onEscape_) onEscape_();
            } else if (HIWORD(wParam) == BN_CLICKED) {
                Clicked(reinterpret_cast<HWND>(lParam));
            }
            return 0;
        case DM_GETDEFID: {
            // Enter presses the button that has the focus.
            HWND focused = GetFocus();
            const auto id = ControlOf(focused);
            if (id && RowOf(*id).kind == ControlKind::Button && IsWindowEnabled(focused))
                return MAKELRESULT(DialogItemId(*id), DC_HASDEFID);
            return 0;
        }
        case WM_CLOSE:
            if (onClose_ && !onClose_()) return 0;
            break;
        case WM_ACTIVATE: {
            const bool active = LOWORD(wParam) != WA_INACTIVE;
            // Not the window itself, or Enter would do nothing until Tab is pressed.
            if (active && !HIWORD(wParam)) GiveFocusBack();
            if (onActivate_) onActivate_(active);
            return 0;
        }
        case WM_SETFOCUS: GiveFocusBack(); return 0;
        case WM_SETTINGCHANGE:
        case WM_SYSCOLORCHANGE:
            highContrast_ = HighContrastOn();
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            break;
        case WM_CTLCOLORSTATIC: return ColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_SETCURSOR:
            if (pointer_ == static_cast<short>(MousePointer::Hourglass)) {
                SetCursor(CursorForPointer(pointer_));
                return TRUE;
            }
            break;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            ApplyDpi(HIWORD(wParam));
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case kNameControlsMessage: NameControls(); return 0;
        case kLabelDrivesMessage: LabelDrives(); return 0;
        case kDriveNamedMessage: {
            const std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(lParam));
            NameDrive(static_cast<char>(wParam), *text);
            return 0;
        }
        case WM_DESTROY:
            names_.ClearAll();
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace dxfsxf::win32
