// The tree search's walk, one for Windows and the fakes: each side gives only
// a folder lister, so the rules below cannot drift apart.
//
// Depth first, each folder in the order its lister gives it, entering a
// subfolder where it is listed, as SearchTreeForFileW does. Links to folders
// are not followed (they may lead back up the tree); nothing longer than
// kMaxPathLength is reported, nor is anything below it. A folder the user
// may not read is passed over; a drive that goes away ends the walk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/OsServices.h"

namespace dxfsxf {

struct FolderEntry {
    std::u16string_view name;
    bool isFolder = false;
    bool isLinkToFolder = false;  // a symbolic link or junction
};

// How a folder's listing ended.
enum class Listing {
    Listed,    // every entry given, or the walk asked to stop
    Denied,    // the user may not list the folder
    Empty,     // nothing at all to list, not even "." and ".." (an empty drive root)
    Failed,    // the folder could not be listed
    BrokeOff,  // the listing failed after it had begun
};

class FolderLister {
public:
    virtual ~FolderLister() = default;
    // Gives each entry of folder (ending in a backslash) but "." and "..",
    // until each returns false.
    [[nodiscard]] virtual Listing List(std::u16string folder, const std::function<bool(const FolderEntry&)>& each) = 0;
    virtual bool IsThere(const std::u16string& root) = 0;
    // Whether two file names are one as Windows compares them.
    virtual bool SameName(std::u16string_view a, std::u16string_view b) = 0;
    virtual std::uint64_t Milliseconds() = 0;
};

// The yield comes at the first folder, then at the next point of the walk
// once this long has passed: well within the 50 ms promised, as
// GetTickCount64 moves in steps of up to 16 ms.
inline constexpr std::uint64_t kYieldEveryMilliseconds = 25;

struct WalkResult {
    SearchResult::Status status = SearchResult::Status::NotFound;
    std::u16string path;  // when found: from root as given
};

// Denied or Unreadable where the root cannot be listed; Unreadable too where
// the drive is gone during the walk.
[[nodiscard]] WalkResult WalkTree(FolderLister& lister, std::u16string root, std::u16string_view fileName,
                                  const SearchYield& yield);

}  // namespace dxfsxf
