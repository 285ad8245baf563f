// The start-up benchmark's second reference: dxfsxf's own window, with its
// controls, drive list, icon and manifest, shown without the program's logic
// (no single-copy check, no probes). What the window alone costs.
#include <windows.h>

#include "ui/win32/MainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    dxfsxf::win32::MainWindow window;
    window.Create(instance);
    window.Show(showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
