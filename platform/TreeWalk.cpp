#include "platform/TreeWalk.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/TextUnits.h"

namespace dxfsxf {

namespace {

using Status = SearchResult::Status;

struct OwnedEntry {
    std::u16string name;
    bool isFolder = false;
    bool isLinkToFolder = false;
};

struct FolderListing {
    Listing listing = Listing::Listed;
    std::vector<OwnedEntry> entries;
};

FolderEntry ViewOf(const OwnedEntry& entry) { return {entry.name, entry.isFolder, entry.isLinkToFolder}; }

// Whether the walk reports or enters an entry of a folder whose path
// (with its backslash) is this long: what no path can hold is passed over.
bool WithinPathLimit(std::size_t folderLength, const FolderEntry& entry) {
    const std::size_t length = folderLength + entry.name.size();
    if (length > kMaxPathLength) return false;
    return !entry.isFolder || (!entry.isLinkToFolder && length + 1 < kMaxPathLength);
}

// A folder's place in the walk: the index of each folder entered on the way
// down, so that the order of places is the order the walk enters them.
using Place = std::vector<std::uint32_t>;

// The folders the walk will enter, listed ahead of it by workers in the
// walk's order, at most kFoldersListedAhead at a time. Shared with the
// workers, which may outlive the walk while a listing waits on its drive.
class ListingsAhead {
public:
    ListingsAhead(std::shared_ptr<FolderLister> lister, std::shared_ptr<WakeSignal> signal)
        : lister_(std::move(lister)), signal_(std::move(signal)) {}

    // The walk's thread: a folder it is about to enter.
    void Want(const Place& place, const std::u16string& path) {
        {
            const std::lock_guard lock(mutex_);
            needed_ = place;
            if (!folders_.count(place)) {
                folders_[place].path = path;
                waiting_.insert(place);
            }
        }
        work_.notify_all();
    }

    // The walk's thread: the folder's listing, once it is there.
    std::optional<FolderListing> TakeIfListed(const Place& place) {
        const std::lock_guard lock(mutex_);
        const auto folder = folders_.find(place);
        if (folder == folders_.end() || !folder->second.listing) return std::nullopt;
        FolderListing listing = std::move(*folder->second.listing);
        folders_.erase(folder);
        --ahead_;
        work_.notify_one();
        return listing;
    }

    // The walk is over: a listing stops at its next entry, and the workers
    // end once it answers, and drop it.
    void Stop() {
        stopping_ = true;
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        work_.notify_all();
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // The folder the walk waits for is listed whatever is ahead.
            work_.wait(lock, [this] {
                return stopped_ ||
                       (!waiting_.empty() && (ahead_ < kFoldersListedAhead || *waiting_.begin() == needed_));
            });
            if (stopped_) return;
            const Place place = *waiting_.begin();
            waiting_.erase(waiting_.begin());
            ++ahead_;
            const std::u16string path = folders_[place].path;
            lock.unlock();
            FolderListing listed = ListFolder(path);
            lock.lock();
            if (stopped_) return;
            // Its subfolders come next in the walk's order, before the folder's later siblings.
            std::uint32_t index = 0;
            for (const OwnedEntry& entry : listed.entries) {
                if (!entry.isFolder || !WithinPathLimit(path.size(), ViewOf(entry))) continue;
                Place below = place;
                below.push_back(index++);
                if (folders_.count(below)) continue;
                folders_[below].path = path + entry.name + u'\\';
                waiting_.insert(below);
            }
            folders_[place].listing = std::move(listed);
            work_.notify_all();
            signal_->Wake();
        }
    }

    FolderListing ListFolder(const std::u16string& path) {
        FolderListing listed;
        listed.listing = lister_->List(path, [&](const FolderEntry& entry) {
            listed.entries.push_back({std::u16string(entry.name), entry.isFolder, entry.isLinkToFolder});
            return !stopping_.load(std::memory_order_relaxed);
        });
        return listed;
    }

private:
    struct Folder {
        std::u16string path;
        std::optional<FolderListing> listing;  // once listed
    };

    std::shared_ptr<FolderLister> lister_;
    std::shared_ptr<WakeSignal> signal_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::map<Place, Folder> folders_;  // wanted, being listed or listed, until the walk takes them
    std::set<Place> waiting_;          // wanted and not yet being listed
    std::size_t ahead_ = 0;            // being listed or listed, and not yet taken
    Place needed_;                     // the folder the walk waits for
    bool stopped_ = false;
    std::atomic<bool> stopping_ = false;
};

class Walk {
public:
    Walk(const std::shared_ptr<FolderLister>& lister, const std::u16string& root, std::u16string_view fileName,
         const SearchYield& yield)
        : lister_(lister), root_(root), fileName_(fileName), yield_(yield), signal_(lister->NewWakeSignal()) {
        auto ahead = std::make_shared<ListingsAhead>(lister, signal_);
        for (std::size_t worker = 0; worker < kListingWorkers; ++worker)
            if (lister->StartWorker([ahead] { ahead->Work(); })) ahead_ = ahead;
    }
    ~Walk() {
        if (ahead_) ahead_->Stop();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // path: the folder, ending in a backslash; on true, the file found.
    bool Folder(const Place& place, std::u16string& path) {
        ++folders_;
        if (!KeepGoing()) return false;
        Visit visit{place, path.size()};
        const auto enter = [&](const FolderEntry& entry) { return Enter(visit, path, entry); };
        Listing listing = Listing::Listed;
        if (ahead_) {
            const std::optional<FolderListing> listed = ListingOf(place, path);
            if (!listed) return false;
            listing = listed->listing;
            for (const OwnedEntry& entry : listed->entries)
                if (!enter(ViewOf(entry))) break;
        } else {
            // No worker: listed here, entry by entry, as the walk goes.
            listing = lister_->List(path, enter);
        }
        if (!visit.found && !status_ && listing != Listing::Listed)
            CannotList(listing, visit.folderLength == root_.size());
        return visit.found;
    }

    std::optional<Status> status() const { return status_; }

    // A file found in a listing made ahead is reported only while its drive
    // is still there: the drive may have gone since the folder was listed.
    bool FoundOnADriveStillThere() {
        if (DriveIsThere()) return true;
        if (!status_) status_ = Status::Unreadable;
        return false;
    }

private:
    // The folder's entries from the workers, waited for while the yield answers.
    std::optional<FolderListing> ListingOf(const Place& place, const std::u16string& path) {
        ahead_->Want(place, path);
        for (;;) {
            if (auto listed = ahead_->TakeIfListed(place)) return listed;
            signal_->WaitAWhile(kWaitAWhileMilliseconds);
            if (!KeepGoing()) return std::nullopt;
        }
    }

    struct Visit {
        const Place& place;
        std::size_t folderLength;
        std::uint32_t subfolders = 0;  // entered so far
        bool found = false;
    };

    // One entry of a folder; false once the folder is done with.
    bool Enter(Visit& visit, std::u16string& path, const FolderEntry& entry) {
        if (!WithinPathLimit(visit.folderLength, entry)) return true;
        if (entry.isFolder) {
            Place below = visit.place;
            below.push_back(visit.subfolders++);
            path.append(entry.name).push_back(u'\\');
            if (Folder(below, path)) return !(visit.found = true);
            path.resize(visit.folderLength);
            return !status_;  // a stop or a drive gone below ends this folder too
        }
        if (entry.name.size() == fileName_.size() && lister_->SameName(entry.name, fileName_)) {
            path.append(entry.name);
            return !(visit.found = true);
        }
        return KeepGoing();
    }

    void CannotList(Listing listing, bool isRoot) {
        if (isRoot && listing == Listing::Denied)
            status_ = Status::Denied;
        else if (isRoot && listing == Listing::Failed)
            status_ = Status::Unreadable;
        else if (!(isRoot && listing == Listing::Empty) && !DriveIsThere())
            status_ = Status::Unreadable;  // its mapping gone, its disk taken out
    }

    // Asked on a worker: a drive that went away may take long to say so.
    bool DriveIsThere() {
        std::shared_ptr<FolderLister> lister = lister_;
        const std::u16string root = root_;
        std::function<bool()> ask = [lister, root] { return lister->IsThere(root); };
        if (!ahead_) return ask();
        const auto there = AskOnWorker<bool>(
            std::move(ask), signal_, [this] { return KeepGoing(); },
            [lister](std::function<void()> job) { return lister->StartWorker(std::move(job)); });
        return there.value_or(true);  // stopped meanwhile: the status says so
    }

    bool KeepGoing() {
        if (status_) return false;
        const std::uint64_t now = lister_->Milliseconds();
        if (yielded_ && now - lastYield_ < kYieldEveryMilliseconds) return true;
        // Counted from the start of the pass: a long pass is followed by the next one soon.
        yielded_ = true;
        lastYield_ = now;
        if (yield_ && !yield_(folders_)) status_ = Status::Stopped;
        return !status_;
    }

    std::shared_ptr<FolderLister> lister_;
    const std::u16string root_;
    std::u16string_view fileName_;
    const SearchYield& yield_;
    std::shared_ptr<WakeSignal> signal_;
    std::shared_ptr<ListingsAhead> ahead_;  // none where no worker could start
    bool yielded_ = false;
    std::uint64_t lastYield_ = 0;
    std::size_t folders_ = 0;
    std::optional<Status> status_;
};

}  // namespace

WalkResult WalkTree(const std::shared_ptr<FolderLister>& lister, std::u16string root, std::u16string_view fileName,
                    const SearchYield& yield) {
    if (root.empty()) return {Status::Unreadable, {}};
    if (root.back() != u'\\') root += u'\\';
    Walk walk(lister, root, fileName, yield);
    if (walk.Folder({}, root) && walk.FoundOnADriveStillThere()) return {Status::Found, root};
    return {walk.status().value_or(Status::NotFound), {}};
}

}  // namespace dxfsxf
