// File helpers of the Windows-side tests.
#pragma once

#include <string>

namespace dxfsxf::test {

// Where the test exe is, and with it dxfsxf.exe and the fixtures.
std::wstring BinFolder();
bool FileExists(const std::wstring& path);
// Makes a folder and its parents.
void MakeFolders(const std::wstring& path);
// Removes everything in a folder but the names kept.
void EmptyFolder(const std::wstring& folder, const std::wstring& keep = L"");
// Removes a folder with everything in it.
void RemoveTree(const std::wstring& folder);

}  // namespace dxfsxf::test
