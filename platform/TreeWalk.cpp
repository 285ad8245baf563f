#include "platform/TreeWalk.h"

#include <optional>

#include "platform/TextUnits.h"

namespace dxfsxf {

namespace {

using Status = SearchResult::Status;

class Walk {
public:
    Walk(FolderLister& lister, const std::u16string& root, std::u16string_view fileName, const SearchYield& yield)
        : lister_(lister), root_(root), fileName_(fileName), yield_(yield) {}

    // path: the folder, ending in a backslash; on true, the file found.
    bool Folder(std::u16string& path) {
        ++folders_;
        if (!KeepGoing()) return false;
        const std::size_t length = path.size();
        bool found = false;
        const Listing listing = lister_.List(path, [&](const FolderEntry& entry) {
            const std::size_t nameLength = entry.name.size();
            if (length + nameLength > kMaxPathLength) return true;
            if (entry.isFolder) {
                if (entry.isLinkToFolder || length + nameLength + 1 >= kMaxPathLength) return true;
                path.append(entry.name).push_back(u'\\');
                if (Folder(path)) return !(found = true);
                path.resize(length);
                return !status_;  // the folder's own entries yielded
            }
            if (nameLength == fileName_.size() && lister_.SameName(entry.name, fileName_)) {
                path.append(entry.name);
                return !(found = true);
            }
            return KeepGoing();
        });
        if (!found && !status_ && listing != Listing::Listed) CannotList(listing, length == root_.size());
        return found;
    }

    std::optional<Status> status() const { return status_; }

private:
    void CannotList(Listing listing, bool isRoot) {
        if (isRoot && listing == Listing::Denied)
            status_ = Status::Denied;
        else if (isRoot && listing == Listing::Failed)
            status_ = Status::Unreadable;
        else if (!(isRoot && listing == Listing::Empty) && !lister_.IsThere(root_))
            status_ = Status::Unreadable;  // its mapping gone, its disk taken out
    }

    bool KeepGoing() {
        if (status_) return false;
        const std::uint64_t now = lister_.Milliseconds();
        if (yielded_ && now - lastYield_ < kYieldEveryMilliseconds) return true;
        // Counted from the start of the pass: a long pass is followed by the next one soon.
        yielded_ = true;
        lastYield_ = now;
        if (yield_ && !yield_(folders_)) status_ = Status::Stopped;
        return !status_;
    }

    FolderLister& lister_;
    const std::u16string root_;
    std::u16string_view fileName_;
    const SearchYield& yield_;
    bool yielded_ = false;
    std::uint64_t lastYield_ = 0;
    std::size_t folders_ = 0;
    std::optional<Status> status_;
};

}  // namespace

WalkResult WalkTree(FolderLister& lister, std::u16string root, std::u16string_view fileName, const SearchYield& yield) {
    if (root.empty()) return {Status::Unreadable, {}};
    if (root.back() != u'\\') root += u'\\';
    Walk walk(lister, root, fileName, yield);
    if (walk.Folder(root)) return {Status::Found, root};
    return {walk.status().value_or(Status::NotFound), {}};
}

}  // namespace dxfsxf
