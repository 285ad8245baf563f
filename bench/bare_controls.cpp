// The start-up benchmark's second baseline: a window of dxfsxf's 16 controls,
// of the same classes, places and sizes, under the same manifest, but bare:
// no UI font, no drive list, no icon, no layout work. What the controls
// themselves cost.
#include <windows.h>

#include "bench/PlainWindow.h"

namespace {

const wchar_t* ClassOf(dxfsxf::ControlKind kind) {
    switch (kind) {
        case dxfsxf::ControlKind::Label:
        case dxfsxf::ControlKind::ResultLabel: return L"STATIC";
        case dxfsxf::ControlKind::DriveList: return L"COMBOBOX";
        default: return L"BUTTON";
    }
}

DWORD StyleOf(dxfsxf::ControlKind kind) {
    switch (kind) {
        case dxfsxf::ControlKind::Frame: return BS_GROUPBOX;
        case dxfsxf::ControlKind::Option: return BS_AUTORADIOBUTTON;
        case dxfsxf::ControlKind::ResultLabel: return SS_SUNKEN;
        case dxfsxf::ControlKind::DriveList: return CBS_DROPDOWNLIST | WS_VSCROLL;
        case dxfsxf::ControlKind::Button: return BS_PUSHBUTTON | WS_TABSTOP;
        default: return 0;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    HWND window = dxfsxf::bench::CreatePlainWindow(instance, L"dxfsxf.BareControls", L"bare");
    const UINT dpi = GetDpiForSystem();
    for (const dxfsxf::ControlRow& row : dxfsxf::kControlTable) {
        const dxfsxf::TwipRect twips = dxfsxf::ClientRect(row);
        CreateWindowExW(0, ClassOf(row.kind), L"", WS_CHILD | WS_VISIBLE | StyleOf(row.kind),
                        dxfsxf::TwipsToPixels(twips.left, dpi), dxfsxf::TwipsToPixels(twips.top, dpi),
                        dxfsxf::TwipsToPixels(twips.width, dpi), dxfsxf::TwipsToPixels(twips.height, dpi), window,
                        nullptr, instance, nullptr);
    }
    return dxfsxf::bench::ShowAndWait(window, showCommand);
}
