#include <windows.h>

#include "ui/win32/Win32Toolkit.h"

#include <shlobj.h>

#include "platform/Twips.h"
#include "platform/win32/Utf.h"
#include "ui/win32/MessageBox.h"

namespace dxfsxf::win32 {

namespace {
// One copy per user session; the handle lives as long as the process.
constexpr wchar_t kInstanceMutex[] = L"Local\\dxfsxf.SingleInstance";
}  // namespace

bool Win32Toolkit::PreviousInstance() {
    // Asked once, at start-up; the mutex stays open until the process ends.
    // The error code is read at once: anything in between may reset it.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, kInstanceMutex);
    const DWORD error = GetLastError();
    return mutex != nullptr && error == ERROR_ALREADY_EXISTS;
}

void Win32Toolkit::ShowPreviousInstance() { MainWindow::ShowRunningCopy(); }

void Win32Toolkit::LoadWindow() { window_.Create(instance_); }

std::string Win32Toolkit::OwnDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return ToUtf8(path.substr(0, path.rfind(L'\\')));
}

unsigned Win32Toolkit::Dpi() const { return GetDpiForWindow(window_.handle()); }

TwipSize Win32Toolkit::ScreenSize() {
    return {PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), Dpi()), PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), Dpi())};
}

TwipSize Win32Toolkit::WindowSize() {
    RECT rect{};
    GetWindowRect(window_.handle(), &rect);
    return {PixelsToTwips(rect.right - rect.left, Dpi()), PixelsToTwips(rect.bottom - rect.top, Dpi())};
}

void Win32Toolkit::MoveWindowTo(float left, float top) {
    SetWindowPos(window_.handle(), nullptr, TwipsToPixels(left, Dpi()), TwipsToPixels(top, Dpi()), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

short Win32Toolkit::MousePointerShape() { return window_.PointerShape(); }

void Win32Toolkit::SetMousePointerShape(short shape) { window_.SetPointerShape(shape); }

bool Win32Toolkit::PumpEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the message loop, which ends the program with it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (!IsDialogMessageW(window_.handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return IsWindow(window_.handle()) != FALSE;
}

void Win32Toolkit::ShowBusyOnTaskbar(bool busy) { taskbar_.ShowBusy(window_.handle(), busy); }

std::uint64_t Win32Toolkit::Milliseconds() { return GetTickCount64(); }

void Win32Toolkit::ShowMessage(const std::string& prompt, const std::string& title, MessageIcon icon) {
    ShowBox(window_.handle(), ToWide(prompt), ToWide(title), icon, BoxButtons::Ok);
}

bool Win32Toolkit::AskYesNo(const std::string& prompt, const std::string& title, MessageIcon icon) {
    return ShowBox(window_.handle(), ToWide(prompt), ToWide(title), icon, BoxButtons::YesNo) == IDYES;
}

bool Win32Toolkit::OpenWithDialog(const std::string& file) {
    const std::wstring path = ToWide(file);
    OPENASINFO info{};
    info.pcszFile = path.c_str();
    info.oaifInFlags = OAIF_ALLOW_REGISTRATION | OAIF_REGISTER_EXT;
    // The user's cancel is an answer, not a dialog that could not show; the
    // documentation names no code for it, and the shell's is ERROR_CANCELLED.
    const HRESULT result = SHOpenWithDialog(GetActiveWindow(), &info);
    return SUCCEEDED(result) || result == HRESULT_FROM_WIN32(ERROR_CANCELLED);
}

void Win32Toolkit::UnloadWindow() { DestroyWindow(window_.handle()); }

void Win32Toolkit::EndProgram() { ExitProcess(0); }

}  // namespace dxfsxf::win32
