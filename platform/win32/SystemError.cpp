#include <windows.h>

#include "platform/win32/SystemError.h"

#include "platform/TextUnits.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

std::string SystemErrorText(unsigned long code) {
    LocalMemory<wchar_t*> buffer;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(buffer.out()), 0, nullptr);
    const std::wstring_view text = TrimmedEnd(std::wstring_view(buffer.get() ? buffer.get() : L"", length), L"\r\n ");
    // Inside Japanese boxes, also where the system has no text of its own.
    if (text.empty()) return "エラー " + std::to_string(code) + "（Windows のエラー番号）";
    return ToUtf8(text);
}

}  // namespace dxfsxf::win32
