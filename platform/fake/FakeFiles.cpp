#include "platform/fake/FakeFiles.h"

#include <fstream>

#include "platform/TextUnits.h"
#include <system_error>
#include <vector>

namespace dxfsxf::fake {

namespace fs = std::filesystem;

FakeFiles::FakeFiles(fs::path root) : root_(std::move(root)) {}

fs::path FakeFiles::HostPath(std::string_view windowsPath) const {
    fs::path host = root_;
    if (windowsPath.size() >= 2 && windowsPath[1] == ':') {
        host /= LowerAscii(windowsPath.substr(0, 1));
        windowsPath.remove_prefix(2);
    }
    std::size_t start = 0;
    while (start <= windowsPath.size()) {
        const std::size_t end = std::min(windowsPath.find('\\', start), windowsPath.size());
        if (end > start) host /= std::string(windowsPath.substr(start, end - start));
        start = end + 1;
    }
    return host;
}

void FakeFiles::DenyCreateIn(std::string_view windowsFolder) { deniedFolders_.insert(LowerAscii(windowsFolder)); }

void FakeFiles::DenyListing(std::string_view windowsRoot) { deniedRoots_.insert(LowerAscii(windowsRoot)); }

namespace {
std::string ParentOf(std::string_view windowsPath) {
    const auto slash = windowsPath.rfind('\\');
    return std::string(windowsPath.substr(0, slash == std::string_view::npos ? 0 : slash));
}
}  // namespace

namespace {
// Removes its file when let go, as the system does with a delete-on-close handle.
class HeldHostFile : public HeldFile {
public:
    HeldHostFile(fs::path host, std::function<void()> released)
        : host_(std::move(host)), released_(std::move(released)) {}
    ~HeldHostFile() override {
        std::error_code ec;
        fs::remove(host_, ec);
        if (released_) released_();
    }
    HeldHostFile(const HeldHostFile&) = delete;
    HeldHostFile& operator=(const HeldHostFile&) = delete;

private:
    fs::path host_;
    std::function<void()> released_;
};
}  // namespace

ProbeFile FakeFiles::CreateProbeFile(std::string_view windowsPath, std::function<void()> released) {
    const fs::path host = HostPath(windowsPath);
    std::error_code ec;
    // A folder of that name is no file the shell could be asked about.
    if (fs::is_directory(host, ec)) return {false, nullptr, "File exists\n" + std::string(windowsPath), true};
    if (fs::exists(host, ec)) return {true, nullptr, {}};
    if (deniedFolders_.count(LowerAscii(ParentOf(windowsPath)))) return {false, nullptr, "Permission denied"};
    std::ofstream created(host, std::ios::binary);
    if (!created) return {false, nullptr, "Path not found"};
    return {true, std::make_unique<HeldHostFile>(host, std::move(released)), {}};
}

bool FakeFiles::IsFile(std::string_view windowsPath) const {
    std::error_code ec;
    return fs::is_regular_file(HostPath(windowsPath), ec);
}

bool FakeFiles::Exists(std::string_view windowsPath) const {
    std::error_code ec;
    return fs::exists(HostPath(windowsPath), ec);
}

namespace {

using Status = SearchResult::Status;

// Depth first, entering a subfolder where its folder lists it, as the real walk does.
class Walk {
public:
    Walk(fs::path root, std::string lowerName, const SearchYield& yield)
        : root_(std::move(root)), lowerName_(std::move(lowerName)), yield_(yield) {}

    std::optional<std::string> Folder(const fs::path& folder, const std::string& windowsFolder) {
        ++folders_;
        if (!KeepGoing()) return std::nullopt;
        std::error_code ec;
        fs::directory_iterator entries(folder, ec);
        if (ec) return Unreadable();
        for (; entries != fs::directory_iterator(); entries.increment(ec)) {
            if (ec) return Unreadable();
            const auto& entry = *entries;
            const std::string name = entry.path().filename().string();
            const std::string path = windowsFolder + name;
            if (Utf16Length(path) > kMaxPathLength) continue;
            if (entry.is_directory(ec)) {
                if (entry.is_symlink(ec) || Utf16Length(path) + 1 >= kMaxPathLength) continue;
                if (auto found = Folder(entry.path(), path + "\\")) return found;
                if (status_) return std::nullopt;
                continue;
            }
            if (LowerAscii(name) == lowerName_) return path;
            if (!KeepGoing()) return std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<Status> status() const { return status_; }

private:
    bool KeepGoing() {
        if (status_) return false;
        if (yield_ && !yield_(folders_)) status_ = Status::Stopped;
        return !status_;
    }

    // A folder that cannot be listed is passed over, unless the drive itself is gone.
    std::optional<std::string> Unreadable() {
        std::error_code ec;
        if (!fs::is_directory(root_, ec)) status_ = Status::Unreadable;
        return std::nullopt;
    }

    fs::path root_;
    std::string lowerName_;
    const SearchYield& yield_;
    std::size_t folders_ = 0;
    std::optional<Status> status_;
};

}  // namespace

SearchResult FakeFiles::Search(std::string_view windowsRoot, std::string_view fileName,
                               const SearchYield& yield) const {
    std::string prefix(windowsRoot);
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    if (deniedRoots_.count(LowerAscii(prefix))) return {Status::Denied, {}};
    const fs::path root = HostPath(windowsRoot);
    Walk walk(root, LowerAscii(fileName), yield);
    if (auto found = walk.Folder(root, prefix)) return {Status::Found, *found};
    return {walk.status().value_or(Status::NotFound), {}};
}

}  // namespace dxfsxf::fake
