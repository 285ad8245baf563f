#include "ui/win32/MessageBox.h"

#include <algorithm>
#include <vector>

#include "platform/win32/Handles.h"
#include "ui/win32/WindowText.h"

namespace dxfsxf::win32 {

namespace {
constexpr int kIconId = 20;  // as MessageBoxW's
constexpr const wchar_t* kYes = L"はい(&Y)";
constexpr const wchar_t* kNo = L"いいえ(&N)";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

struct Box {
    std::wstring text, title;
    MessageIcon icon;
    BoxButtons buttons;
    GdiObject<HFONT> font;
};

// An edit control shows a line break only as CR LF.
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring shown;
    for (const wchar_t c : text) {
        if (c == L'\n' && (shown.empty() || shown.back() != L'\r')) shown += L'\r';
        shown += c;
    }
    return shown;
}

int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }

// The message font of Windows' own boxes, at the box's DPI.
HFONT MessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return nullptr;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

HWND Child(HWND box, const wchar_t* type, const wchar_t* text, DWORD style, int id, HFONT font) {
    HWND child = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, box,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

}  // namespace

BoxLayout LayOutBox(const std::wstring& text, MessageIcon icon, BoxButtons buttons, const RECT& work, const RECT& over,
                    UINT dpi) {
    BoxLayout layout;
    const GdiObject<HFONT> font(MessageFont(dpi));
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    const Selected selected(dc.get(), font.get());
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
    const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;

    const int margin = Scaled(12, dpi), gap = Scaled(10, dpi);
    const int iconSize = icon == MessageIcon::None ? 0 : GetSystemMetricsForDpi(SM_CXICON, dpi);
    const int buttonHeight = Scaled(26, dpi), buttonGap = Scaled(8, dpi);
    const int scrollWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);

    // The text's width: as Windows' own box prefers it, within the screen.
    const int textLeft = margin + (iconSize ? iconSize + gap : 0);
    const int chrome = frameWidth + textLeft + margin + scrollWidth;
    const int textWidth = std::max(Scaled(120, dpi), std::min(Scaled(560, dpi), workWidth - chrome));
    RECT measured{0, 0, textWidth, 0};
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
    const int linesWidth = std::min<int>(textWidth, measured.right) + Scaled(6, dpi);
    const int roomForText = std::max(Scaled(20, dpi), workHeight - frameHeight - 3 * margin - buttonHeight);
    layout.scrolls = measured.bottom + Scaled(4, dpi) > roomForText;
    const int textHeight = std::min<int>(measured.bottom + Scaled(4, dpi), roomForText);

    // The buttons, right-aligned below the text, each as wide as its caption needs.
    std::vector<std::wstring> captions = buttons == BoxButtons::Ok ? std::vector<std::wstring>{L"OK"}
                                                                   : std::vector<std::wstring>{kYes, kNo};
    std::vector<int> widths;
    int buttonsWidth = 0;
    for (const std::wstring& caption : captions) {
        widths.push_back(
            std::max(Scaled(88, dpi), static_cast<int>(TextExtent(dc.get(), caption).cx) + Scaled(24, dpi)));
        buttonsWidth += widths.back() + (widths.size() > 1 ? buttonGap : 0);
    }

    const int clientWidth = std::min(
        workWidth - frameWidth,
        std::max(textLeft + linesWidth + (layout.scrolls ? scrollWidth : 0) + margin, buttonsWidth + 2 * margin));
    const int clientHeight = margin + std::max(textHeight, iconSize) + margin + buttonHeight + margin;
    layout.icon = {margin, margin, margin + iconSize, margin + iconSize};
    layout.text = {textLeft, margin, clientWidth - margin, margin + textHeight};
    int x = clientWidth - margin - buttonsWidth;
    const int y = clientHeight - margin - buttonHeight;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        layout.buttons[i] = {x, y, x + widths[i], y + buttonHeight};
        x += widths[i] + buttonGap;
    }
    layout.client = {0, 0, clientWidth, clientHeight};

    // Centred on what it is over, and wholly within the work area.
    const int width = clientWidth + frameWidth, height = clientHeight + frameHeight;
    const int left = std::clamp<int>((over.left + over.right - width) / 2, work.left,
                                     std::max<int>(work.left, work.right - width));
    const int top = std::clamp<int>((over.top + over.bottom - height) / 2, work.top,
                                    std::max<int>(work.top, work.bottom - height));
    layout.window = {left, top, left + width, top + height};
    return layout;
}

namespace {
// Applies a layout to the box's controls and places it.
void Layout(HWND box, HWND owner, Box& state) {
    const UINT dpi = GetDpiForWindow(box);
    state.font.reset(MessageFont(dpi));
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(state.font.get()), FALSE);
    RECT over = WorkAreaOf(owner ? owner : box);
    const RECT work = over;
    if (owner) GetWindowRect(owner, &over);
    const BoxLayout layout = LayOutBox(state.text, state.icon, state.buttons, work, over, dpi);
    HWND text = GetDlgItem(box, kBoxTextId);
    if (layout.scrolls) SetWindowLongW(text, GWL_STYLE, GetWindowLongW(text, GWL_STYLE) | WS_VSCROLL | WS_TABSTOP);
    const auto place = [](HWND control, const RECT& at) {
        SetWindowPos(control, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                     SWP_NOZORDER | SWP_FRAMECHANGED);
    };
    if (HWND icon = GetDlgItem(box, kIconId)) place(icon, layout.icon);
    place(text, layout.text);
    int index = 0;
    for (const int id : {IDOK, IDYES, IDNO})
        if (HWND button = GetDlgItem(box, id)) place(button, layout.buttons[index++]);
    SetWindowPos(box, nullptr, layout.window.left, layout.window.top, layout.window.right - layout.window.left,
                 layout.window.bottom - layout.window.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<Box*>(GetWindowLongPtrW(box, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            state = reinterpret_cast<Box*>(lParam);
            SetWindowLongPtrW(box, DWLP_USER, lParam);
            SetWindowTextW(box, state->title.c_str());
            const HFONT font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            if (state->icon == MessageIcon::Warning) {
                HWND icon = Child(box, L"STATIC", nullptr, SS_ICON, kIconId, font);
                SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
            }
            Child(box, L"EDIT", WithCrLf(state->text).c_str(), ES_MULTILINE | ES_READONLY, kBoxTextId, font);
            HWND first = nullptr;
            if (state->buttons == BoxButtons::Ok) {
                first = Child(box, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, font);
            } else {
                first = Child(box, L"BUTTON", kYes, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDYES, font);
                Child(box, L"BUTTON", kNo, BS_PUSHBUTTON | WS_TABSTOP, IDNO, font);
                // As Windows' own box with はい and いいえ: no way out but the two.
                EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            }
            Layout(box, GetParent(box), *state);
            SendDlgItemMessageW(box, kBoxTextId, EM_SETSEL, static_cast<WPARAM>(-1), 0);
            MessageBeep(state->icon == MessageIcon::Warning ? MB_ICONWARNING : MB_OK);
            SetFocus(first);
            return FALSE;
        }
        case WM_CTLCOLORSTATIC:
            // A read-only edit paints as the box does.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(box, kBoxTextId)) {
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            }
            return FALSE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDOK || id == IDYES || id == IDNO) {
                EndDialog(box, id);
                return TRUE;
            }
            // Esc and the close box end a box with OK alone, as Windows' own does.
            if (id == IDCANCEL && state && state->buttons == BoxButtons::Ok) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        }
        default: return FALSE;
    }
}

// A dialog template with no controls: the box makes them itself.
std::vector<WORD> EmptyTemplate() {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);  // then no menu, the default class, no title
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
    dialog->style = kStyle;
    dialog->dwExtendedStyle = kExStyle;
    return words;
}
}  // namespace

int ShowBox(HWND owner, const std::wstring& text, const std::wstring& title, MessageIcon icon, BoxButtons buttons) {
    Box state{text, title, icon, buttons, {}};
    std::vector<WORD> dialog = EmptyTemplate();
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                   reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), owner,
                                                   &BoxProcedure, reinterpret_cast<LPARAM>(&state));
    if (result == IDYES || result == IDNO || result == IDOK) return static_cast<int>(result);
    return buttons == BoxButtons::Ok ? IDOK : IDNO;
}

}  // namespace dxfsxf::win32
