// Windows paths on a host folder: "C:\A\b" is <root>/c/A/b. Files are real,
// so the probes and the tree search see what a disk would give them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/OsServices.h"
#include "platform/TextUnits.h"
#include "platform/OsServices.h"

namespace dxfsxf::fake {

class FakeFiles {
public:
    explicit FakeFiles(std::filesystem::path root);

    std::filesystem::path HostPath(std::string_view windowsPath) const;

    // Simulates a folder the user may not create files in.
    void DenyCreateIn(std::string_view windowsFolder);
    // Simulates a drive whose root the user may not list ("m:\\").
    void DenyListing(std::string_view windowsRoot);

    // As Windows' create-new, delete-on-close file: removed when let go;
    // released is called then. A file that is there already is left alone.
    ProbeFile CreateProbeFile(std::string_view windowsPath, std::function<void()> released = {});
    bool Exists(std::string_view windowsPath) const;
    bool IsFile(std::string_view windowsPath) const;

    // The tree search as Windows' walk does it (OsServices::SearchTree): names
    // compared without regard to ASCII case, links to folders not followed,
    // nothing past kMaxPathLength. Yields for every folder entered and after
    // every other entry read, so tests can act at a known point of the walk.
    SearchResult Search(std::string_view windowsRoot, std::string_view fileName, const SearchYield& yield = {}) const;

private:
    std::filesystem::path root_;
    std::set<std::string> deniedFolders_;  // lower-case Windows paths
    std::set<std::string> deniedRoots_;
};

}  // namespace dxfsxf::fake
