// Reading and measuring a window's text.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace dxfsxf::win32 {

inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The size of a text in the font selected into dc.
inline SIZE TextExtent(HDC dc, std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

}  // namespace dxfsxf::win32
