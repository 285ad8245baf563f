// File helpers of the Windows-side tests.
#pragma once

#include <optional>
#include <string>

namespace dxfsxf::test {

// Where the test exe is, and with it dxfsxf.exe and the fixtures.
std::wstring BinFolder();
bool FileExists(const std::wstring& path);
// Whether a file is gone, or goes within two seconds: an antivirus or the
// indexer may hold a file a moment after its last handle closed, and Windows
// removes a file deleted on close only then.
bool GoneSoon(const std::wstring& path);
// A file's bytes as they are; nullopt when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::wstring& path);
// Replaces a file's content, or makes the file.
void WriteFileBytes(const std::wstring& path, const std::string& content);
// Makes a folder and its parents.
void MakeFolders(const std::wstring& path);
// Removes everything in a folder but the names kept.
void EmptyFolder(const std::wstring& folder, const std::wstring& keep = L"");
// Removes a folder with everything in it.
void RemoveTree(const std::wstring& folder);

// A fixture's bytes with its version resource's entry made to reach far
// past the end of the file, as a damaged or hostile program's may.
std::string VersionBeyondTheFile(const std::string& program);

}  // namespace dxfsxf::test
