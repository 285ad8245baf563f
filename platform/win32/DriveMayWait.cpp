#include <windows.h>

#include "platform/win32/DriveMayWait.h"

#include "platform/DrivePath.h"

namespace dxfsxf::win32 {

bool DriveMayWait(const std::string& path) {
    const std::string drive = DriveOfPath(path);
    if (drive.empty()) return false;
    if (drive.starts_with("\\\\")) return true;
    const wchar_t root[] = {static_cast<wchar_t>(static_cast<unsigned char>(drive[0])), L':', L'\\', L'\0'};
    const UINT type = GetDriveTypeW(root);
    return type != DRIVE_FIXED && type != DRIVE_RAMDISK;
}

}  // namespace dxfsxf::win32
