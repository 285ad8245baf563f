#include <windows.h>

#include "platform/win32/ProbeFile.h"

#include "platform/win32/AnyLength.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

namespace {
// The probe file, removed by the system when its handle closes.
class HandleHold : public FileHold {
public:
    explicit HandleHold(HANDLE handle) : handle_(handle) {}

private:
    FileHandle handle_;
};
}  // namespace

ProbeCreation CreateProbeFile(const std::string& path) {
    // The shell must see the file while it is held: share it for everything.
    const HANDLE file = CreateFileW(AtAnyLength(ToWide(path)).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    const DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE) return {true, std::make_unique<HandleHold>(file), {}};
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        // The user's file stays; a folder of that name is no file the shell could be asked about.
        const DWORD attributes = GetFileAttributesW(AtAnyLength(ToWide(path)).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return {true, nullptr, {}};
        if (attributes != INVALID_FILE_ATTRIBUTES) return {false, nullptr, SystemErrorText(error) + "\n" + path, true};
    }
    return {false, nullptr, SystemErrorText(error) + "\n" + path};
}

}  // namespace dxfsxf::win32
