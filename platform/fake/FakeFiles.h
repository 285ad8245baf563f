// Windows paths on a host folder: "C:\A\b" is <root>/c/A/b. Files are real,
// so the probes and the tree search see what a disk would give them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/OsServices.h"
#include "platform/TextUnits.h"

namespace dxfsxf::fake {

// Whether two names are one as Windows compares file names: code unit by
// code unit, with Windows' upper case of each (CompareStringOrdinal ignoring case).
bool SameNameAsWindowsCompares(std::string_view a, std::string_view b);

class FakeFiles {
public:
    explicit FakeFiles(std::filesystem::path root);

    std::filesystem::path HostPath(std::string_view windowsPath) const;

    // Another name of a file or folder, as Windows keeps short names and a
    // second drive letter may lead to the same folder ("E:\\" for "D:\\").
    // "\\?\" before a path is always the same file.
    void AddOtherName(std::string_view otherName, std::string_view windowsPath);
    // Whether two paths lead to one file, by its identity; nothing where
    // either is not there.
    std::optional<bool> SameFile(std::string_view a, std::string_view b) const;

    // Simulates a folder the user may not create files in.
    void DenyCreateIn(std::string_view windowsFolder);
    // Simulates a drive whose root the user may not list ("m:\\").
    void DenyListing(std::string_view windowsRoot);

    // As Windows' create-new, delete-on-close file: removed when let go;
    // released is called then. A file that is there already is left alone.
    ProbeCreation CreateProbeFile(std::string_view windowsPath, std::function<void()> released = {});
    bool Exists(std::string_view windowsPath) const;
    bool IsFile(std::string_view windowsPath) const;

    // The tree search: the walk Windows' runs (TreeWalk), over these folders.
    // Yields at every point the walk may, so tests can act at a known point.
    SearchResult Search(std::string_view windowsRoot, std::string_view fileName, const SearchYield& yield = {}) const;

    // A folder whose listing, or a path whose check, does not answer until
    // the test lets it go: a share that stopped answering, a disk spinning up.
    void Hold(std::string_view windowsPath);
    // Every held call answers now, and no later one waits.
    void LetGo();
    // Whether a call waits on the path now.
    bool Waits(std::string_view windowsPath) const;
    // Waits here while the path is held; on the caller's thread.
    void WaitWhileHeld(std::string_view windowsPath) const;
    // The walk lists on its own thread, as where no worker can be started.
    bool workersStart = true;

private:
    struct Holds;
    std::string ByItsOwnName(std::string_view windowsPath) const;

    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::string>> otherNames_;  // lower-case other name -> own name
    std::set<std::string> deniedFolders_;                          // lower-case Windows paths
    std::set<std::string> deniedRoots_;
    std::shared_ptr<Holds> holds_;  // shared with the copies the walk's workers list from
};

}  // namespace dxfsxf::fake
