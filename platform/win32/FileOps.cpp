#include "platform/win32/FileOps.h"

#include <windows.h>

#include "platform/win32/SystemError.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

FileOpenResult OpenReadWrite(const std::string& path) {
    const HANDLE file = CreateFileW(ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read at once: CloseHandle may reset it.
    const DWORD error = GetLastError();
    if (file == INVALID_HANDLE_VALUE) return {false, false, SystemErrorText(error) + "\n" + path};
    CloseHandle(file);
    return {true, error != ERROR_ALREADY_EXISTS, {}};
}

FileResult RemoveFile(const std::string& path) {
    if (DeleteFileW(ToWide(path).c_str())) return {true, {}};
    return {false, SystemErrorText(GetLastError()) + "\n" + path};
}

}  // namespace dxfsxf::win32
