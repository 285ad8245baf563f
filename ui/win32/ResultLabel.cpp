#include "ui/win32/ResultLabel.h"

#include <algorithm>

#include "platform/Twips.h"
#include "ui/FitText.h"
#include "platform/win32/Handles.h"
#include "ui/win32/WindowText.h"

namespace dxfsxf::win32 {

namespace {

constexpr int kLabelPadding = 30;  // twips: 2 pixels at 96 DPI

void PaintResultLabel(HWND label) {
    const PaintDc paint(label);
    HDC dc = paint.get();
    RECT client;
    GetClientRect(label, &client);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(label), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));

    const Selected font(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const int padding = TwipsToPixels(kLabelPadding, GetDpiForWindow(label));
    const int lineHeight = std::max<int>(1, metrics.tmHeight);
    const int height = client.bottom - client.top;
    const int maxLines = std::max(1, height / lineHeight);
    const auto measure = [dc](std::wstring_view text) { return static_cast<int>(TextExtent(dc, text).cx); };
    const auto lines = FitText(WindowText(label), client.right - 2 * padding, maxLines, measure);
    SetBkMode(dc, TRANSPARENT);
    int y = std::max(0, (height - static_cast<int>(lines.size()) * lineHeight) / 2);
    for (const auto& line : lines) {
        TextOutW(dc, padding, y, line.c_str(), static_cast<int>(line.size()));
        y += lineHeight;
    }
}

// The static control's own procedure, which result labels pass the rest to.
// Subclassed through user32 alone: importing comctl32 costs start-up time.
WNDPROC staticProcedure = nullptr;

LRESULT CALLBACK ResultLabelProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: PaintResultLabel(label); return 0;
        case WM_SETTEXT: {
            const LRESULT result = CallWindowProcW(staticProcedure, label, message, wParam, lParam);
            InvalidateRect(label, nullptr, FALSE);
            return result;
        }
        default: return CallWindowProcW(staticProcedure, label, message, wParam, lParam);
    }
}

}  // namespace

void MakeResultLabel(HWND label) {
    staticProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ResultLabelProcedure)));
}

}  // namespace dxfsxf::win32
