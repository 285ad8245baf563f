// dxfsxf.exe: loads the main window, runs its start-up and then its handlers.
#include <windows.h>

#include "app/Formdxfsxf.h"
#include "platform/win32/ShellChild.h"
#include "platform/win32/Win32Os.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/RunGuarded.h"
#include "ui/win32/Win32Toolkit.h"

using namespace dxfsxf;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // An empty card reader or DVD drive finds nothing instead of asking for a disk.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    // DLLs come from the system folder only, never from beside the exe.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    // A child that answers one question of the shell's: no window, no lock.
    if (const auto question = win32::ShellChildArguments(GetCommandLineW())) {
        win32::Win32Os os(L"");  // asks no child of its own
        return win32::RunShellChild(*question, [&](const ShellQuestion& asked) { return os.AnswerHere(asked); });
    }

    win32::MainWindow window;
    win32::Win32Os os(win32::OwnProgramPath());
    win32::Win32Toolkit toolkit(window, instance);
    Formdxfsxf form(os, toolkit, window);

    window.OnClick([&](ControlId id) { win32::RunGuarded(window.handle(), [&] { form.OnClick(id); }); });
    window.OnDoubleClick([&] { win32::RunGuarded(window.handle(), [&] { form.OnDoubleClick(); }); });
    window.OnEscape([&] { win32::RunGuarded(window.handle(), [&] { form.OnEscape(); }); });
    window.OnClose([&] {
        bool mayClose = false;
        win32::RunGuarded(window.handle(), [&] { mayClose = form.Form_QueryUnload(); });
        return mayClose;
    });
    window.OnActivate([&](bool active) {
        win32::RunGuarded(window.handle(), [&] { active ? form.Form_Activate() : form.Form_Deactivate(); });
    });

    // The single-copy check comes first: a second copy makes no window.
    win32::RunGuarded(nullptr, [&] { form.Form_Load(); });
    window.Show(showCommand);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window.handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
