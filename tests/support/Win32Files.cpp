#include <windows.h>

#include "tests/support/Win32Files.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/win32/AnyLength.h"
#include "platform/win32/Handles.h"

namespace dxfsxf::test {

bool GoneSoon(const std::wstring& path) {
    for (int look = 0; look < 100; ++look) {
        if (!FileExists(path)) return true;
        Sleep(20);
    }
    return false;
}

std::wstring BinFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.rfind(L'\\'));
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(win32::AtAnyLength(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
    std::ifstream in(win32::AtAnyLength(path).c_str(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::wstring& path, const std::string& content) {
    std::ofstream(win32::AtAnyLength(path).c_str(), std::ios::binary) << content;
}

void MakeFolders(const std::wstring& path) {
    for (std::size_t at = path.find(L'\\', 3);; at = path.find(L'\\', at + 1)) {
        CreateDirectoryW(win32::AtAnyLength(path.substr(0, at)).c_str(), nullptr);
        if (at == std::wstring::npos) break;
    }
}

void EmptyFolder(const std::wstring& folder, const std::wstring& keep) {
    WIN32_FIND_DATAW entry;
    const win32::FindHandle find(FindFirstFileW(win32::AtAnyLength(folder + L"\\*").c_str(), &entry));
    if (!find) return;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L".." || name == keep) continue;
        const std::wstring path = folder + L"\\" + name;
        // A link to a folder goes, never what it leads to.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            RemoveDirectoryW(win32::AtAnyLength(path).c_str());
        else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(path);
        else
            DeleteFileW(win32::AtAnyLength(path).c_str());
    } while (FindNextFileW(find.get(), &entry));
}

void RemoveTree(const std::wstring& folder) {
    EmptyFolder(folder);
    RemoveDirectoryW(win32::AtAnyLength(folder).c_str());
}

}  // namespace dxfsxf::test

namespace dxfsxf::test {

std::string VersionBeyondTheFile(const std::string& program) {
    const auto dword = [&](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, program.data() + at, sizeof value);
        return value;
    };
    // The resource begins with its length, two more words and L"VS_VERSION_INFO".
    const std::u16string key = u"VS_VERSION_INFO";
    const std::string keyBytes(reinterpret_cast<const char*>(key.data()), key.size() * 2);
    const std::size_t keyAt = program.find(keyBytes);
    if (keyAt == std::string::npos || keyAt < 6) throw std::runtime_error("no version resource in the fixture");
    const std::uint32_t length = static_cast<unsigned char>(program[keyAt - 6]) |
                                 static_cast<unsigned char>(program[keyAt - 5]) << 8;
    // Its data entry: address, that length, code page, and a reserved zero.
    for (std::size_t at = 0; at + 16 <= program.size(); at += 4) {
        if (dword(at + 4) != length || dword(at + 12) != 0 || dword(at) < 0x1000 || dword(at) > 0x1000000) continue;
        // Its address, far past the image: a reader that trusts it reads memory that is not there.
        std::string damaged = program;
        const std::uint32_t outside = 0x7FFF0000u;
        std::memcpy(damaged.data() + at, &outside, sizeof outside);
        return damaged;
    }
    throw std::runtime_error("no resource entry for the version resource");
}

}  // namespace dxfsxf::test
