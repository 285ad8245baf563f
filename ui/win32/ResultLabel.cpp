#include <windows.h>

#include "ui/win32/ResultLabel.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/Twips.h"
#include "platform/win32/Handles.h"
#include "ui/FitText.h"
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

// The static control draws the rest.
LRESULT CALLBACK ResultLabelProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclass,
                                      DWORD_PTR) {
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: PaintResultLabel(label); return 0;
        case WM_SETTEXT: {
            const LRESULT result = DefSubclassProc(label, message, wParam, lParam);
            InvalidateRect(label, nullptr, FALSE);
            return result;
        }
        case WM_NCDESTROY: RemoveWindowSubclass(label, &ResultLabelProcedure, subclass); [[fallthrough]];
        default: return DefSubclassProc(label, message, wParam, lParam);
    }
}

}  // namespace

bool MakeResultLabel(HWND label) { return SetWindowSubclass(label, &ResultLabelProcedure, 0, 0); }

}  // namespace dxfsxf::win32
