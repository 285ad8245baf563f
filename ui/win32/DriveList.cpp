#include <windows.h>

#include "ui/win32/DriveList.h"

#include <winnetwk.h>

#include "platform/DrivePath.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Utf.h"
#include "ui/DriveEntry.h"

namespace dxfsxf::win32 {

namespace {

std::wstring RemoteName(const wchar_t* drive) {
    using GetConnectionFn = DWORD WINAPI(LPCWSTR, LPWSTR, LPDWORD);
    const SystemLibrary mpr(L"mpr.dll");
    wchar_t remote[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (mpr.Get<GetConnectionFn>("WNetGetConnectionW")(drive, remote, &size) != NO_ERROR) return {};
    return remote;
}

std::wstring VolumeLabel(const wchar_t* root) {
    wchar_t label[MAX_PATH + 1] = {};
    // A drive without a medium fails here quietly: the process error mode
    // keeps Windows from asking for a disk.
    if (!GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) return {};
    return label;
}

}  // namespace

std::vector<DriveListEntry> DriveEntries() {
    std::vector<DriveListEntry> entries;
    wchar_t roots[26 * 4 + 1] = {};
    const DWORD length = GetLogicalDriveStringsW(ARRAYSIZE(roots), roots);
    if (length == 0 || length > ARRAYSIZE(roots)) return entries;
    for (const wchar_t* root = roots; *root; root += wcslen(root) + 1)
        if (const std::optional<char> letter = DriveLetterOf(ToUtf8(root)))
            entries.push_back({*letter, ToWide(DriveEntryText(*letter, ""))});
    return entries;
}

std::optional<std::wstring> NamedDriveEntry(char letter) {
    const wchar_t drive[] = {static_cast<wchar_t>(letter), L':', L'\0'};
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
    const std::wstring name = GetDriveTypeW(root) == DRIVE_REMOTE ? RemoteName(drive) : VolumeLabel(root);
    if (name.empty()) return std::nullopt;
    return ToWide(DriveEntryText(letter, ToUtf8(name)));
}

}  // namespace dxfsxf::win32
