// The visible top-level windows of another process, for the programs that
// drive dxfsxf.exe from outside (the end-to-end tests, the benchmarks).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace dxfsxf::test {

namespace detail {
struct WindowSearch {
    DWORD processId;
    const wchar_t* windowClass;  // any class when null
    std::vector<HWND> found;
};

inline BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner == search->processId && IsWindowVisible(window) &&
        (!search->windowClass || std::wstring(name) == search->windowClass))
        search->found.push_back(window);
    return TRUE;
}
}  // namespace detail

inline std::vector<HWND> WindowsOf(DWORD processId, const wchar_t* windowClass) {
    detail::WindowSearch search{processId, windowClass, {}};
    EnumWindows(detail::CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first such window of that class; null when there is none.
inline HWND WindowOf(DWORD processId, const wchar_t* windowClass) {
    const auto windows = WindowsOf(processId, windowClass);
    return windows.empty() ? nullptr : windows.front();
}

}  // namespace dxfsxf::test
