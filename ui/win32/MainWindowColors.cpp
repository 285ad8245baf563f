#include <windows.h>

#include "ui/LabelColors.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MainWindowParts.h"

// The result labels' colors: grey and white as the logic sets them, or the
// user's system colors in high contrast.
namespace dxfsxf::win32 {

using namespace main_window;

namespace {

int SystemColorIndex(SystemColor color) {
    switch (color) {
        case SystemColor::Window: return COLOR_WINDOW;
        case SystemColor::WindowText: return COLOR_WINDOWTEXT;
        case SystemColor::ButtonFace: return COLOR_BTNFACE;
        case SystemColor::ButtonText: return COLOR_BTNTEXT;
    }
    return COLOR_WINDOW;
}

}  // namespace

void MainWindow::SetBackColor(ControlId id, Color color) {
    if (const auto was = backColors_.find(id); was != backColors_.end() && was->second == color) return;
    backColors_[id] = color;
    BrushFor(color);
    InvalidateRect(Item(id), nullptr, TRUE);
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

}  // namespace dxfsxf::win32
