#include "app/ProgramSearch.h"

#include "app/Captions.h"

namespace dxfsxf {

namespace {
constexpr std::uint64_t kProgressEveryMilliseconds = 150;
}  // namespace

SearchResult SearchDrive(OsServices& os, std::optional<char> drive, const TargetProgram& target,
                         const SearchYield& yield) {
    if (!drive) return {};
    return os.SearchTree(std::string{*drive, ':', '\\'}, std::string(target.executable), yield);
}

std::optional<Box> BoxAfterSearch(std::optional<char> drive, const SearchResult& result, const TargetProgram& target) {
    using Status = SearchResult::Status;
    // Nothing was searched: "not found" would say something it does not know.
    if (!drive) return Box{message::NoDrive(), kSearchResultTitle};
    const std::string name{*drive, ':'};
    switch (result.status) {
        case Status::Found: return std::nullopt;
        case Status::Denied: return Box{message::DriveDenied(name), kSearchResultTitle};
        case Status::Unreadable: return Box{message::SearchUnfinished(name), kSearchResultTitle};
        case Status::NotFound:
        case Status::Stopped: break;
    }
    return Box{message::NotFound(target.executable), kSearchResultTitle, MessageIcon::None};
}

std::optional<std::string> SearchProgress::TextAt(std::uint64_t nowMilliseconds, std::size_t foldersSearched) {
    if (nowMilliseconds - last_ < kProgressEveryMilliseconds) return std::nullopt;
    last_ = nowMilliseconds;
    return SearchingCaption(foldersSearched);
}

}  // namespace dxfsxf
