#include <windows.h>

#include <algorithm>

#include "platform/Twips.h"
#include "platform/win32/Utf.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MainWindowParts.h"
#include "ui/win32/WindowText.h"

// The window laid out by its DPI in the system's UI font: its size, and each
// control's place from its twips.
namespace dxfsxf::win32 {

using namespace main_window;

namespace {

constexpr int kDriveListLines = 12;

}  // namespace

GdiObject<HFONT> MainWindow::CreateUiFont(unsigned dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return GdiObject<HFONT>(CreateFontIndirectW(&metrics.lfMessageFont));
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

}  // namespace dxfsxf::win32
