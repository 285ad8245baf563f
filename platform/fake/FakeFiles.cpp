#include "platform/fake/FakeFiles.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace dxfsxf::fake {

namespace fs = std::filesystem;

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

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
std::optional<std::string> SearchFolder(const fs::path& folder, const std::string& windowsFolder,
                                        const std::string& lowerName) {
    std::error_code ec;
    std::vector<fs::directory_entry> subfolders;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink(ec) && entry.is_directory(ec)) continue;
        if (entry.is_directory(ec)) {
            subfolders.push_back(entry);
        } else if (LowerAscii(name) == lowerName) {
            return windowsFolder + name;
        }
    }
    for (const auto& sub : subfolders) {
        const std::string subName = sub.path().filename().string();
        if (auto found = SearchFolder(sub.path(), windowsFolder + subName + "\\", lowerName))
            return found;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> FakeFiles::Search(std::string_view windowsRoot,
                                             std::string_view fileName) const {
    std::string prefix(windowsRoot);
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    return SearchFolder(HostPath(windowsRoot), prefix, LowerAscii(fileName));
}

}  // namespace dxfsxf::fake
