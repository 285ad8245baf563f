#include <windows.h>

#include "ui/win32/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/Messages.h"
#include "platform/DrivePath.h"
#include "platform/RuntimeError.h"
#include "platform/Toolkit.h"
#include "platform/Twips.h"
#include "platform/Worker.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf.h"
#include "ui/LabelColors.h"
#include "ui/win32/DriveList.h"
#include "ui/win32/ResultLabel.h"
#include "ui/win32/WindowText.h"

namespace dxfsxf::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"dxfsxf.Formdxfsxf";
// Sent by a second copy: the running copy comes to the front.
constexpr wchar_t kShowYourselfMessage[] = L"dxfsxf.ShowYourself";
constexpr UINT kShowYourselfTimeoutMilliseconds = 2000;
// Posted once the window shows: the names load COM and oleacc, which the first sight of the window need not wait for.
constexpr UINT kNameControlsMessage = WM_APP + 1;
// Posted once the window shows: a drive's label may take a while to read.
constexpr UINT kLabelDrivesMessage = WM_APP + 2;
// Posted by a drive's worker with its letter and its named entry (a std::wstring the window takes).
constexpr UINT kDriveNamedMessage = WM_APP + 3;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kIconResource = 1;
constexpr int kDriveListLines = 12;

std::optional<ControlId> ControlOf(HWND control) {
    const int item = GetDlgCtrlID(control);
    for (const ControlRow& row : kControlTable)
        if (DialogItemId(row.id) == item) return row.id;
    return std::nullopt;
}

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

// What could not be made, and the system's reason, for the box that ends the program.
std::string CreationFailed(const char* call, const wchar_t* windowClass) {
    const DWORD error = GetLastError();
    return message::WindowNotMade(call, ToUtf8(windowClass), SystemErrorText(error));
}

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

RECT OuterRect(unsigned dpi) {
    RECT frame{0, 0, TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, dpi);
    return frame;
}

int SystemColorIndex(SystemColor color) {
    switch (color) {
        case SystemColor::Window: return COLOR_WINDOW;
        case SystemColor::WindowText: return COLOR_WINDOWTEXT;
        case SystemColor::ButtonFace: return COLOR_BTNFACE;
        case SystemColor::ButtonText: return COLOR_BTNTEXT;
    }
    return COLOR_WINDOW;
}

HCURSOR CursorForPointer(short shape) {
    return LoadCursorW(nullptr, shape == static_cast<short>(MousePointer::Hourglass) ? IDC_WAIT : IDC_ARROW);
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

GdiObject<HFONT> MainWindow::CreateUiFont(unsigned dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return GdiObject<HFONT>(CreateFontIndirectW(&metrics.lfMessageFont));
}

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
    HWND drives = Item(ControlId::Drive1);
    // The window keeps each entry's letter, in the list's order: the text is
    // only what the user reads.
    for (const DriveListEntry& entry : DriveEntries())
        if (SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str())) >= 0)
            driveLetters_.push_back(entry.letter);
}

// Lays the window out again for another DPI: font, window size, controls.
void MainWindow::ApplyDpi(unsigned dpi) {
    dpi_ = dpi;
    font_ = CreateUiFont(dpi);
    const RECT frame = OuterRect(dpi);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const WindowDc dc(window_);
    const Selected font(dc.get(), font_.get());
    for (const ControlRow& row : kControlTable) {
        HWND control = Item(row.id);
        if (!control) continue;  // not made yet
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        const RECT rect = PixelRect(row, dc.get());
        SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

// Where a control whose design starts at the twips given begins: later where
// a caption before it needs the room.
int MainWindow::GivenWayAt(int twipsLeft, HDC dc) const {
    int left = TwipsToPixels(twipsLeft, dpi_);
    for (const ControlRow& other : kControlTable)
        if (other.kind == ControlKind::Label && !other.caption.empty() && RightLimit(other) == twipsLeft)
            left = std::max<int>(
                left, TwipsToPixels(ClientRect(other).left, dpi_) + TextExtent(dc, ToWide(other.caption)).cx);
    return left;
}

// Where a control goes at the window's DPI, measured with the UI font selected in dc.
RECT MainWindow::PixelRect(const ControlRow& row, HDC dc) const {
    const TwipRect twips = ClientRect(row);
    int left = TwipsToPixels(twips.left, dpi_);
    const int top = TwipsToPixels(twips.top, dpi_);
    int width = TwipsToPixels(twips.left + twips.width, dpi_) - left;
    int height = TwipsToPixels(twips.top + twips.height, dpi_) - top;
    if (row.kind == ControlKind::Label) {
        // A caption label is never smaller than its caption in the UI font.
        const SIZE size = TextExtent(dc, ToWide(row.caption));
        width = std::max<int>(width, size.cx);
        height = std::max<int>(height, size.cy);
    }
    // Where a caption label before it on its line needs more room than the
    // design gives it (the UI font does not grow with the DPI in step), the
    // control gives way: it starts after the caption and keeps its right edge.
    const int givenWay = GivenWayAt(twips.left, dc);
    width -= givenWay - left;
    left = givenWay;
    if (const auto limit = RightLimit(row)) width = std::min(width, std::max(0, GivenWayAt(*limit, dc) - left));
    if (row.kind == ControlKind::DriveList) height *= kDriveListLines;  // with its list dropped down
    return {left, top, left + width, top + height};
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

// Each drive's label or remote name is read on a worker of its own: a share
// that does not answer, or a disk spinning up, holds its worker alone. The
// window takes each answer as it comes; where no worker starts, it reads here.
void MainWindow::LabelDrives() {
    for (const char letter : driveLetters_) {
        HWND window = window_;
        const bool started = StartWorker([window, letter] {
            auto text = NamedDriveEntry(letter);
            if (!text) return;
            auto* named = new std::wstring(std::move(*text));
            if (!PostMessageW(window, kDriveNamedMessage, static_cast<WPARAM>(letter), reinterpret_cast<LPARAM>(named)))
                delete named;  // the window is gone
        });
        if (!started)
            if (const auto text = NamedDriveEntry(letter)) NameDrive(letter, *text);
    }
}

// The drive's entry gets its name in place: its letter, and the selection, stay.
void MainWindow::NameDrive(char letter, const std::wstring& text) {
    const auto entry = std::find(driveLetters_.begin(), driveLetters_.end(), letter);
    if (entry == driveLetters_.end()) return;
    const auto index = static_cast<WPARAM>(entry - driveLetters_.begin());
    HWND drives = Item(ControlId::Drive1);
    const LRESULT selected = SendMessageW(drives, CB_GETCURSEL, 0, 0);
    SendMessageW(drives, CB_DELETESTRING, index, 0);
    if (SendMessageW(drives, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str())) !=
        static_cast<LRESULT>(index))
        driveLetters_.erase(entry);  // the entry is gone: so is its letter
    if (selected != CB_ERR) SendMessageW(drives, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void MainWindow::NameControls() {
    for (const ControlRow& row : kControlTable)
        if (const std::string name = AccessibleName(row); !name.empty()) names_.Give(Item(row.id), ToWide(name));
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

LRESULT MainWindow::ColorStatic(HDC dc, HWND control) {
    const auto id = ControlOf(control);
    const auto color = id ? backColors_.find(*id) : backColors_.end();
    if (color == backColors_.end())
        return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    const LabelPaint paint = PaintOf(color->second, highContrast_);
    if (paint.system) {
        SetTextColor(dc, GetSysColor(SystemColorIndex(paint.systemText)));
        SetBkColor(dc, GetSysColor(SystemColorIndex(paint.systemBack)));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(SystemColorIndex(paint.systemBack)));
    }
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, RGB(color->second.red, color->second.green, color->second.blue));
    return reinterpret_cast<LRESULT>(BrushFor(color->second));
}

bool MainWindow::HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

HBRUSH MainWindow::BrushFor(Color color) {
    const COLORREF rgb = RGB(color.red, color.green, color.blue);
    auto& brush = brushes_[rgb];
    if (!brush.get()) brush = GdiObject<HBRUSH>(CreateSolidBrush(rgb));
    return brush.get();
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

void MainWindow::SetBackColor(ControlId id, Color color) {
    if (const auto was = backColors_.find(id); was != backColors_.end() && was->second == color) return;
    backColors_[id] = color;
    BrushFor(color);
    InvalidateRect(Item(id), nullptr, TRUE);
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

bool MainWindow::OptionSelected(ControlId option) const {
    return SendMessageW(Item(option), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::SetPointerShape(short shape) {
    pointer_ = shape;
    // Shown at once, before the next mouse move asks for it.
    SetCursor(CursorForPointer(shape));
}

std::optional<char> MainWindow::SelectedDrive() const {
    const LRESULT selected = SendMessageW(Item(ControlId::Drive1), CB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= driveLetters_.size()) return std::nullopt;
    return driveLetters_[static_cast<std::size_t>(selected)];
}

void MainWindow::SetDriveFromPath(std::string_view path) {
    const std::optional<char> letter = DriveLetterOf(path);
    if (!letter) return;
    const auto entry = std::find(driveLetters_.begin(), driveLetters_.end(), *letter);
    if (entry != driveLetters_.end())
        SendMessageW(Item(ControlId::Drive1), CB_SETCURSEL, static_cast<WPARAM>(entry - driveLetters_.begin()), 0);
}

}  // namespace dxfsxf::win32
