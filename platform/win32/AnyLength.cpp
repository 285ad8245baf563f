#include <windows.h>

#include "platform/win32/AnyLength.h"

#include "platform/DrivePath.h"

namespace dxfsxf::win32 {

std::wstring AtAnyLength(std::wstring_view path) {
    constexpr std::size_t kShortestLimit = MAX_PATH - 12;
    std::wstring given(path);
    // A device's name (\\.\) is no path of a file system.
    if (given.size() < kShortestLimit || given.starts_with(L"\\\\?\\") || given.starts_with(L"\\\\.\\")) return given;
    std::wstring full(given.size() + 1, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return given;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    if (StartsAtADrivesRoot(full)) return L"\\\\?\\" + full;
    return full;
}

}  // namespace dxfsxf::win32
