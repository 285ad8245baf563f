// The start-up benchmark's baseline: a minimal Win32 program that shows an
// empty window of dxfsxf's size and waits.
#include <windows.h>

#include "bench/PlainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    HWND window = dxfsxf::bench::CreatePlainWindow(instance, L"dxfsxf.EmptyWindow", L"empty");
    return dxfsxf::bench::ShowAndWait(window, showCommand);
}
