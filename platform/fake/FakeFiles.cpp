#include "platform/fake/FakeFiles.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/DrivePath.h"
#include "platform/TextUnits.h"
#include "platform/TreeWalk.h"

namespace dxfsxf::fake {

namespace fs = std::filesystem;

struct FakeFiles::Holds {
    std::mutex mutex;
    std::condition_variable letGo;
    std::set<std::string> held;  // lower-case Windows paths
    std::multiset<std::string> waiting;
    bool allLetGo = false;
};

FakeFiles::FakeFiles(fs::path root) : root_(std::move(root)), holds_(std::make_shared<Holds>()) {}

void FakeFiles::Hold(std::string_view windowsPath) {
    const std::lock_guard lock(holds_->mutex);
    holds_->held.insert(LowerAscii(windowsPath));
}

void FakeFiles::LetGo() {
    {
        const std::lock_guard lock(holds_->mutex);
        holds_->held.clear();
        holds_->allLetGo = true;
    }
    holds_->letGo.notify_all();
}

bool FakeFiles::Waits(std::string_view windowsPath) const {
    const std::lock_guard lock(holds_->mutex);
    return holds_->waiting.count(LowerAscii(windowsPath)) != 0;
}

void FakeFiles::WaitWhileHeld(std::string_view windowsPath) const {
    const std::string path = LowerAscii(windowsPath);
    std::unique_lock lock(holds_->mutex);
    if (holds_->allLetGo || !holds_->held.count(path)) return;
    const auto waiting = holds_->waiting.insert(path);
    holds_->letGo.wait(lock, [&] { return holds_->allLetGo || !holds_->held.count(path); });
    holds_->waiting.erase(waiting);
}

namespace {
// Windows' upper case for the letters a CAD user's paths hold: ASCII, Latin-1,
// Latin Extended-A, Greek, Cyrillic and full-width Latin; every other unit stays.
char16_t UpperUnit(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return static_cast<char16_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 0x20);  // full-width Latin
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool evenIsUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool lower = evenIsUpper ? (c % 2 == 1) : (c % 2 == 0 && c != 0x178);
        return lower ? static_cast<char16_t>(c - 1) : c;
    }
    return c;
}
}  // namespace

namespace {
bool SameUnitsAsWindowsCompares(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return UpperUnit(x) == UpperUnit(y); });
}
}  // namespace

bool SameNameAsWindowsCompares(std::string_view a, std::string_view b) {
    return SameUnitsAsWindowsCompares(Utf16Of(a), Utf16Of(b));
}

namespace {
// A folder's entry by its name as Windows finds it: in any letter case.
fs::path Entry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return folder / name;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameNameAsWindowsCompares(it->path().filename().string(), name)) return it->path();
    return folder / name;
}
}  // namespace

void FakeFiles::AddOtherName(std::string_view otherName, std::string_view windowsPath) {
    otherNames_.emplace_back(LowerAscii(otherName), std::string(windowsPath));
}

std::string FakeFiles::ByItsOwnName(std::string_view windowsPath) const {
    // "\\?\" only turns off the parsing of the rest: the same file.
    if (windowsPath.starts_with("\\\\?\\")) windowsPath.remove_prefix(4);
    std::string path(windowsPath);
    for (const auto& [other, own] : otherNames_) {
        const std::string lower = LowerAscii(path);
        if (!lower.starts_with(other)) continue;
        if (lower.size() == other.size() || other.ends_with('\\') || lower[other.size()] == '\\')
            path = own + path.substr(other.size());
    }
    return path;
}

fs::path FakeFiles::HostPath(std::string_view windowsPath) const {
    const std::string own = ByItsOwnName(windowsPath);
    windowsPath = own;
    fs::path host = root_;
    if (StartsWithDriveLetter(windowsPath)) {
        host /= LowerAscii(windowsPath.substr(0, 1));
        windowsPath.remove_prefix(2);
    }
    std::size_t start = 0;
    while (start <= windowsPath.size()) {
        const std::size_t end = std::min(windowsPath.find('\\', start), windowsPath.size());
        if (end > start) host = Entry(host, std::string(windowsPath.substr(start, end - start)));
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
class HostFileHold : public FileHold {
public:
    HostFileHold(fs::path host, std::function<void()> released)
        : host_(std::move(host)), released_(std::move(released)) {}
    ~HostFileHold() override {
        std::error_code ec;
        fs::remove(host_, ec);
        if (released_) released_();
    }
    HostFileHold(const HostFileHold&) = delete;
    HostFileHold& operator=(const HostFileHold&) = delete;

private:
    fs::path host_;
    std::function<void()> released_;
};
}  // namespace

ProbeCreation FakeFiles::CreateProbeFile(std::string_view windowsPath, std::function<void()> released) {
    const fs::path host = HostPath(windowsPath);
    std::error_code ec;
    // A folder of that name is no file the shell could be asked about.
    if (fs::is_directory(host, ec)) return {false, nullptr, "File exists\n" + std::string(windowsPath), true};
    if (fs::exists(host, ec)) return {true, nullptr, {}};
    if (deniedFolders_.count(LowerAscii(ParentOf(windowsPath)))) return {false, nullptr, "Permission denied"};
    std::ofstream created(host, std::ios::binary);
    if (!created) return {false, nullptr, "Path not found"};
    return {true, std::make_unique<HostFileHold>(host, std::move(released)), {}};
}

bool FakeFiles::IsFile(std::string_view windowsPath) const {
    WaitWhileHeld(windowsPath);
    std::error_code ec;
    return fs::is_regular_file(HostPath(windowsPath), ec);
}

std::optional<bool> FakeFiles::SameFile(std::string_view a, std::string_view b) const {
    WaitWhileHeld(a);
    WaitWhileHeld(b);
    std::error_code ec;
    if (!fs::exists(HostPath(a), ec) || !fs::exists(HostPath(b), ec)) return std::nullopt;
    const bool same = fs::equivalent(HostPath(a), HostPath(b), ec);
    if (ec) return std::nullopt;
    return same;
}

bool FakeFiles::Exists(std::string_view windowsPath) const {
    WaitWhileHeld(windowsPath);
    std::error_code ec;
    return fs::exists(HostPath(windowsPath), ec);
}

namespace {

// The walk's folders on the host folder, as FindFirstFileExW lists a disk's.
// A copy of the files' set-up: the walk's workers may outlive the search.
class HostFolderLister : public FolderLister {
public:
    HostFolderLister(const FakeFiles& files, const std::set<std::string>& deniedRoots)
        : files_(files), deniedRoots_(deniedRoots) {}

    Listing List(std::u16string folder, const std::function<bool(const FolderEntry&)>& each) override {
        const std::string windowsFolder = Utf8Of(folder);
        files_.WaitWhileHeld(windowsFolder);
        if (deniedRoots_.count(LowerAscii(windowsFolder))) return Listing::Denied;
        std::error_code ec;
        fs::directory_iterator entries(files_.HostPath(windowsFolder), ec);
        if (ec) return Listing::Failed;
        for (; entries != fs::directory_iterator(); entries.increment(ec)) {
            if (ec) return Listing::BrokeOff;
            const auto& entry = *entries;
            const std::u16string name = Utf16Of(entry.path().filename().string());
            const bool isFolder = entry.is_directory(ec);
            if (!each({name, isFolder, isFolder && entry.is_symlink(ec)})) return Listing::Listed;
        }
        return ec ? Listing::BrokeOff : Listing::Listed;
    }

    bool IsThere(const std::u16string& root) override {
        files_.WaitWhileHeld(Utf8Of(root));
        std::error_code ec;
        return fs::is_directory(files_.HostPath(Utf8Of(root)), ec);
    }

    bool SameName(std::u16string_view a, std::u16string_view b) override { return SameUnitsAsWindowsCompares(a, b); }

    // Time moves on at every look, so the walk yields at each point it may.
    std::uint64_t Milliseconds() override { return now_ += kYieldEveryMilliseconds; }

    bool StartWorker(std::function<void()> job) override {
        return files_.workersStart && FolderLister::StartWorker(std::move(job));
    }

private:
    const FakeFiles files_;
    const std::set<std::string> deniedRoots_;
    std::uint64_t now_ = 0;
};

}  // namespace

SearchResult FakeFiles::Search(std::string_view windowsRoot, std::string_view fileName,
                               const SearchYield& yield) const {
    const WalkResult walked = WalkTree(std::make_shared<HostFolderLister>(*this, deniedRoots_), Utf16Of(windowsRoot),
                                       Utf16Of(fileName), yield);
    return {walked.status, Utf8Of(walked.path)};
}

}  // namespace dxfsxf::fake
