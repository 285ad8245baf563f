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

void FakeFiles::DenyCreateIn(std::string_view windowsFolder) {
    deniedFolders_.insert(LowerAscii(windowsFolder));
}

namespace {
std::string ParentOf(std::string_view windowsPath) {
    const auto slash = windowsPath.rfind('\\');
    return std::string(windowsPath.substr(0, slash == std::string_view::npos ? 0 : slash));
}
}  // namespace

FileOpenResult FakeFiles::OpenReadWrite(std::string_view windowsPath) {
    const fs::path host = HostPath(windowsPath);
    std::error_code ec;
    if (fs::exists(host, ec)) {
        if (fs::is_directory(host, ec)) return {false, false, "Path/File access error"};
        return {true, false, {}};
    }
    if (deniedFolders_.count(LowerAscii(ParentOf(windowsPath))))
        return {false, false, "Permission denied"};
    std::ofstream created(host, std::ios::binary);
    if (!created) return {false, false, "Path not found"};
    return {true, true, {}};
}

FileResult FakeFiles::Remove(std::string_view windowsPath) {
    std::error_code ec;
    if (!fs::remove(HostPath(windowsPath), ec)) return {false, "File not found"};
    return {true, {}};
}

bool FakeFiles::Exists(std::string_view windowsPath) const {
    std::error_code ec;
    return fs::exists(HostPath(windowsPath), ec);
}

namespace {

// Depth first, entering a subfolder where its folder lists it, as the real walk does.
class Walk {
public:
    Walk(std::string lowerName, const SearchYield& yield) : lowerName_(std::move(lowerName)), yield_(yield) {}

    std::optional<std::string> Folder(const fs::path& folder, const std::string& windowsFolder) {
        ++folders_;
        // Yields once a folder, so tests can act at a known point of the walk.
        if (stopped_ || (yield_ && !yield_(folders_))) {
            stopped_ = true;
            return std::nullopt;
        }
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            const std::string path = windowsFolder + name;
            if (Utf16Length(path) > kMaxPathLength) continue;
            if (entry.is_directory(ec)) {
                if (entry.is_symlink(ec) || Utf16Length(path) + 1 >= kMaxPathLength) continue;
                if (auto found = Folder(entry.path(), path + "\\")) return found;
                if (stopped_) return std::nullopt;
            } else if (LowerAscii(name) == lowerName_) {
                return path;
            }
        }
        return std::nullopt;
    }

private:
    std::string lowerName_;
    const SearchYield& yield_;
    std::size_t folders_ = 0;
    bool stopped_ = false;
};

}  // namespace

std::optional<std::string> FakeFiles::Search(std::string_view windowsRoot, std::string_view fileName,
                                             const SearchYield& yield) const {
    std::string prefix(windowsRoot);
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    Walk walk(LowerAscii(fileName), yield);
    return walk.Folder(HostPath(windowsRoot), prefix);
}

}  // namespace dxfsxf::fake
