#include <windows.h>

#include "tests/support/TestSide.h"

#include "platform/win32/Handles.h"

namespace dxfsxf::test {

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// TokenElevation: https://learn.microsoft.com/windows/win32/api/winnt/ns-winnt-token_elevation
bool Elevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    const win32::KernelHandle owned(token);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}

}  // namespace dxfsxf::test
