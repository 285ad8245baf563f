// The fake disk the logic's tests stand on: its search must not find what
// Windows' would not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fake/FakeFiles.h"
#include "tests/support/TempDir.h"

namespace dxfsxf::fake {
namespace {

TEST(FakeFiles, SearchIgnoresLetterCaseAndDoesNotFollowLinksToFolders) {
    test::TempDir disk;
    FakeFiles files(disk.path());
    const auto outside = disk.path() / "outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "verdal.exe") << "MZ";
    std::filesystem::create_directories(files.HostPath("M:\\CAD"));
    std::filesystem::create_directory_symlink(outside, files.HostPath("M:\\CAD\\link"));

    EXPECT_EQ(files.Search("m:\\", "verdal.exe").status, SearchResult::Status::NotFound) << "found through a link";

    std::ofstream(files.HostPath("M:\\CAD\\VERDAL.EXE")) << "MZ";
    const SearchResult found = files.Search("m:\\", "verdal.exe");
    EXPECT_EQ(found.status, SearchResult::Status::Found);
    EXPECT_EQ(found.path, "m:\\CAD\\VERDAL.EXE");
}

}  // namespace
}  // namespace dxfsxf::fake
