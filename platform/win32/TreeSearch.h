// The tree search on Windows: the program walks the tree itself, so that it
// can yield to the event pump and stop, and so that no path it builds is
// written into a fixed buffer (dbghelp's SearchTreeForFileW writes past its
// buffer on long paths, deep trees and looping links).
#pragma once

#include <optional>
#include <string>

#include "platform/OsServices.h"

namespace dxfsxf::win32 {

// Depth first, each folder in the order the file system lists it, entering
// a subfolder where it is listed, as SearchTreeForFileW does. The result
// starts with root as given.
// Unreadable when the root cannot be listed, or is gone during the walk.
struct WalkResult {
    SearchResult::Status status = SearchResult::Status::NotFound;
    std::wstring path;
};
WalkResult SearchTreeForFile(const std::wstring& root, const std::wstring& fileName, const SearchYield& yield);

}  // namespace dxfsxf::win32
