// The tree search's walk, one for Windows and the fakes: each side gives only
// a folder lister, so the rules below cannot drift apart.
//
// Depth first, each folder in the order its lister gives it, entering a
// subfolder where it is listed, as SearchTreeForFileW does. Links to folders
// are not followed (they may lead back up the tree); nothing longer than
// kMaxPathLength is reported, nor is anything below it. A folder the user
// may not read is passed over; a drive that goes away ends the walk.
//
// The folders are listed ahead of the walk by a few workers, in the order
// the walk will enter them, so that the walk finds the same file first and
// never waits on a drive without answering its yield: a folder that takes
// long to list holds a worker, never the walk's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/OsServices.h"
#include "platform/Worker.h"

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
    // until each returns false. Called on the walk's workers, several at once,
    // and may outlive the walk.
    [[nodiscard]] virtual Listing List(std::u16string folder, const std::function<bool(const FolderEntry&)>& each) = 0;
    // Whether the drive is still there; on a worker, as List.
    virtual bool IsThere(const std::u16string& root) = 0;
    // Whether two file names are one as Windows compares them.
    virtual bool SameName(std::u16string_view a, std::u16string_view b) = 0;
    virtual std::uint64_t Milliseconds() = 0;
    // How a worker wakes the walk's thread.
    virtual std::shared_ptr<WakeSignal> NewWakeSignal() { return PlainWakeSignal(); }
    // Starts a worker; false where none can be started: the walk then lists on its own thread.
    [[nodiscard]] virtual bool StartWorker(std::function<void()> job) { return dxfsxf::StartWorker(std::move(job)); }
};

// The yield comes at the first folder, then at the next point of the walk
// once this long has passed: well within the 50 ms promised, as
// GetTickCount64 moves in steps of up to 16 ms.
inline constexpr std::uint64_t kYieldEveryMilliseconds = 25;

// How many workers list ahead of the walk, and how many folders listed (or
// being listed) the walk has not yet entered, at most: the memory the
// listings ahead hold is at most that many folders' entries.
inline constexpr std::size_t kListingWorkers = 4;
inline constexpr std::size_t kFoldersListedAhead = 64;

struct WalkResult {
    SearchResult::Status status = SearchResult::Status::NotFound;
    std::u16string path;  // when found: from root as given
};

// Denied or Unreadable where the root cannot be listed; Unreadable too where
// the drive is gone during the walk.
[[nodiscard]] WalkResult WalkTree(const std::shared_ptr<FolderLister>& lister, std::u16string root,
                                  std::u16string_view fileName, const SearchYield& yield);

}  // namespace dxfsxf
