// The run time's last word: an error the window logic leaves uncaught ends
// the program through a message box that names it. Exceptions never cross
// a Windows callback.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace dxfsxf::win32 {

[[noreturn]] void ShowFatalError(HWND owner, const std::string& what);

template <typename Action>
void RunGuarded(HWND owner, Action&& action) noexcept {
    try {
        action();
    } catch (const std::exception& error) {
        ShowFatalError(owner, error.what());
    }
}

}  // namespace dxfsxf::win32
