// The search's walk, on a lister that answers as a script says: its order,
// what it passes over, the path limit, the yield and the drive that goes away.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "platform/TextUnits.h"
#include "platform/TreeWalk.h"

namespace dxfsxf {
namespace {

using Status = SearchResult::Status;

struct Scripted {
    std::string name;  // ending in a backslash: a folder
    bool link = false;
};

// Folders by their path (ending in a backslash); a folder not listed has no
// entries. Set up before the walk; its workers list from it.
class ScriptedLister : public FolderLister {
public:
    std::map<std::string, std::vector<Scripted>> folders;
    std::map<std::string, Listing> failing;  // how a folder's listing ends instead
    bool driveThere = true;
    std::uint64_t millisecondsPerLook = 0;
    bool workersStart = true;

    Listing List(std::u16string folder, const std::function<bool(const FolderEntry&)>& each) override {
        const std::string path = Utf8Of(folder);
        {
            const std::lock_guard lock(mutex_);
            listed_.push_back(path);
        }
        const auto failure = failing.find(path);
        if (failure != failing.end() && failure->second != Listing::BrokeOff) return failure->second;
        const bool breaksOff = failure != failing.end();
        const auto entries = folders.find(path);
        if (entries == folders.end()) return breaksOff ? Listing::BrokeOff : Listing::Listed;
        for (const Scripted& entry : entries->second) {
            const bool isFolder = entry.name.ends_with('\\');
            const std::u16string name = Utf16Of(isFolder ? entry.name.substr(0, entry.name.size() - 1) : entry.name);
            if (!each({name, isFolder, entry.link})) return Listing::Listed;
            if (breaksOff) return Listing::BrokeOff;  // after its first entry
        }
        return breaksOff ? Listing::BrokeOff : Listing::Listed;
    }
    bool IsThere(const std::u16string&) override { return driveThere; }
    bool SameName(std::u16string_view a, std::u16string_view b) override {
        return LowerAscii(Utf8Of(a)) == LowerAscii(Utf8Of(b));
    }
    std::uint64_t Milliseconds() override { return now += millisecondsPerLook; }
    bool StartWorker(std::function<void()> job) override {
        return workersStart && FolderLister::StartWorker(std::move(job));
    }
    std::vector<std::string> listed() {
        const std::lock_guard lock(mutex_);
        return listed_;
    }

    std::uint64_t now = 0;

private:
    std::mutex mutex_;
    std::vector<std::string> listed_;
};

struct Walked {
    Status status;
    std::string path;
};

// The walk's workers may outlive it: they share the lister->
Walked Walk(const std::shared_ptr<ScriptedLister>& lister, const std::string& root, const std::string& name,
            const SearchYield& yield = {}) {
    const WalkResult result = WalkTree(lister, Utf16Of(root), Utf16Of(name), yield);
    return {result.status, Utf8Of(result.path)};
}

TEST(TreeWalk, EntersEachSubfolderWhereItsFolderListsIt) {
    struct Case {
        std::vector<Scripted> root;
        std::string found;
    };
    const Case cases[] = {
        {.root = {{"a\\"}, {"verdal.exe"}}, .found = "M:\\a\\verdal.exe"},
        {.root = {{"verdal.exe"}, {"a\\"}}, .found = "M:\\verdal.exe"},
        {.root = {{"b\\"}, {"a\\"}}, .found = "M:\\b\\c\\VERDAL.EXE"},
        {.root = {{"l\\", true}, {"a\\"}}, .found = "M:\\a\\verdal.exe"},  // never through a link
        {.root = {{"l\\", true}}, .found = ""},
        {.root = {{"verdal.ex"}, {"verdal.exe.lnk"}}, .found = ""},
    };
    for (const Case& c : cases) {
        auto lister = std::make_shared<ScriptedLister>();
        lister->folders = {{"M:\\", c.root},
                           {"M:\\a\\", {{"verdal.exe"}}},
                           {"M:\\b\\", {{"c\\"}}},
                           {"M:\\b\\c\\", {{"VERDAL.EXE"}}},
                           {"M:\\l\\", {{"verdal.exe"}}}};
        const Walked walked = Walk(lister, "M:", "verdal.exe");
        EXPECT_EQ(walked.status, c.found.empty() ? Status::NotFound : Status::Found) << c.found;
        EXPECT_EQ(walked.path, c.found);
    }
}

// A path counts in UTF-16 units, at most 260 besides its NUL; a folder is
// entered only where its path and backslash leave a unit for a name.
TEST(TreeWalk, ReportsNothingLongerThanAPathMayBe) {
    const std::string root = "M:\\";
    for (const std::string& unit : {std::string("a"), std::string("日"), std::string("\U0001F600")})
        for (std::size_t length = 256; length <= 262; ++length) {
            const std::size_t units = Utf16Length(unit);
            std::string name;
            while (Utf16Length(root + name) + units <= length) name += unit;
            const std::size_t total = Utf16Length(root + name);
            if (total != length) continue;  // a pair does not make every length

            auto asFile = std::make_shared<ScriptedLister>();
            asFile->folders[root] = {{name}};
            EXPECT_EQ(Walk(asFile, root, name).status, total <= 260 ? Status::Found : Status::NotFound) << total;

            auto asFolder = std::make_shared<ScriptedLister>();
            asFolder->folders[root] = {{name + "\\"}};
            Walk(asFolder, root, "x");
            EXPECT_EQ(asFolder->listed().size(), total + 1 <= 259 ? 2u : 1u) << "folder of " << total;
        }
}

TEST(TreeWalk, EndsAsTheFolderThatCannotBeListedSays) {
    struct Case {
        std::string folder;
        Listing listing;
        bool driveThere;
        Status status;
    };
    const Case cases[] = {
        {.folder = "M:\\", .listing = Listing::Denied, .driveThere = true, .status = Status::Denied},
        {.folder = "M:\\", .listing = Listing::Failed, .driveThere = true, .status = Status::Unreadable},
        {.folder = "M:\\", .listing = Listing::Empty, .driveThere = true, .status = Status::NotFound},
        {.folder = "M:\\", .listing = Listing::BrokeOff, .driveThere = true, .status = Status::NotFound},
        {.folder = "M:\\", .listing = Listing::BrokeOff, .driveThere = false, .status = Status::Unreadable},
        // A subfolder is passed over, unless the drive has gone meanwhile.
        {.folder = "M:\\a\\", .listing = Listing::Denied, .driveThere = true, .status = Status::Found},
        {.folder = "M:\\a\\", .listing = Listing::Failed, .driveThere = true, .status = Status::Found},
        {.folder = "M:\\a\\", .listing = Listing::BrokeOff, .driveThere = true, .status = Status::Found},
        {.folder = "M:\\a\\", .listing = Listing::Denied, .driveThere = false, .status = Status::Unreadable},
        {.folder = "M:\\a\\", .listing = Listing::Failed, .driveThere = false, .status = Status::Unreadable},
    };
    for (const Case& c : cases) {
        auto lister = std::make_shared<ScriptedLister>();
        lister->folders = {{"M:\\", {{"a\\"}, {"b\\"}}}, {"M:\\b\\", {{"verdal.exe"}}}};
        lister->failing[c.folder] = c.listing;
        lister->driveThere = c.driveThere;
        const Walked walked = Walk(lister, "M:\\", "verdal.exe");
        EXPECT_EQ(walked.status, c.status) << c.folder << " " << static_cast<int>(c.listing) << " " << c.driveThere;
        EXPECT_EQ(walked.path, c.status == Status::Found ? "M:\\b\\verdal.exe" : "");
    }
}

// A stop, or the drive gone, inside a subfolder ends every folder above it:
// the file after the subfolder is not found. With workers and without.
TEST(TreeWalk, AnEndBelowEndsTheFoldersAbove) {
    for (const bool workers : {true, false})
        for (const bool stop : {true, false}) {
            SCOPED_TRACE(testing::Message() << (workers ? "workers " : "no worker ") << (stop ? "stop" : "drive gone"));
            auto lister = std::make_shared<ScriptedLister>();
            lister->workersStart = workers;
            lister->millisecondsPerLook = 25;  // a yield at every look
            lister->folders = {{"M:\\", {{"a\\"}, {"verdal.exe"}}}, {"M:\\a\\", {{"b\\"}, {"x.dwg"}}}};
            if (!stop) {
                lister->failing["M:\\a\\b\\"] = Listing::Failed;
                lister->driveThere = false;
            }
            const Walked walked = Walk(lister, "M:\\", "verdal.exe", [&](std::size_t folders) {
                return !stop || folders < 3;  // M:\, a\, then b\: stop
            });
            EXPECT_EQ(walked.status, stop ? Status::Stopped : Status::Unreadable);
            EXPECT_EQ(walked.path, "");
        }
}

// A folder's listing is waited for while the yield goes on; the walk ends at
// once when the yield says stop, whatever the listing still waits for.
TEST(TreeWalk, YieldsWhileAListingWaits) {
    struct HeldLister : ScriptedLister {
        std::mutex mutex;
        std::condition_variable letGo;
        bool released = false;
        Listing List(std::u16string folder, const std::function<bool(const FolderEntry&)>& each) override {
            if (Utf8Of(folder) == "M:\\slow\\") {
                std::unique_lock lock(mutex);
                letGo.wait(lock, [&] { return released; });
            }
            return ScriptedLister::List(std::move(folder), each);
        }
        void Release() {
            {
                const std::lock_guard lock(mutex);
                released = true;
            }
            letGo.notify_all();
        }
    };
    for (const bool stop : {true, false}) {
        auto lister = std::make_shared<HeldLister>();
        lister->millisecondsPerLook = 25;
        lister->folders = {
            {"M:\\", {{"slow\\"}, {"fast\\"}}}, {"M:\\slow\\", {{"verdal.exe"}}}, {"M:\\fast\\", {{"verdal.exe"}}}};
        int yields = 0;
        const Walked walked = Walk(lister, "M:\\", "verdal.exe", [&](std::size_t) {
            if (++yields == 8) {
                if (!stop) lister->Release();
                return !stop;
            }
            return true;
        });
        EXPECT_GE(yields, 8);
        EXPECT_EQ(walked.status, stop ? Status::Stopped : Status::Found);
        EXPECT_EQ(walked.path, stop ? "" : "M:\\slow\\verdal.exe") << "the first match, listed late";
        lister->Release();
    }
}

// At the first folder at once, then once 25 ms have passed since the last
// yield, with the folders entered so far; false stops the walk there. The
// looks counted are the walk's own, on its own thread, where no worker waits.
TEST(TreeWalk, YieldsAtOnceThenEvery25Milliseconds) {
    for (const std::uint64_t step : {1, 5, 10, 24, 25, 26}) {
        auto lister = std::make_shared<ScriptedLister>();
        lister->workersStart = false;
        lister->millisecondsPerLook = step;
        std::vector<Scripted> files(40, Scripted{"x.dwg"});
        lister->folders["M:\\"] = files;
        std::vector<std::uint64_t> at;
        Walk(lister, "M:\\", "verdal.exe", [&](std::size_t folders) {
            EXPECT_EQ(folders, 1u);
            at.push_back(lister->now);
            return true;
        });
        ASSERT_FALSE(at.empty());
        EXPECT_EQ(at.front(), step) << "the first yield waits for nothing";
        for (std::size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], 25u) << step;
            EXPECT_LT(at[i] - at[i - 1], 25u + step) << step;
        }
        // 41 looks: the folder's and one after each file.
        EXPECT_EQ(at.size(), 1 + 40 / ((25 + step - 1) / step)) << step;
    }

    auto lister = std::make_shared<ScriptedLister>();
    lister->workersStart = false;
    lister->millisecondsPerLook = 25;
    lister->folders = {{"M:\\", {{"a\\"}, {"b\\"}}}, {"M:\\b\\", {{"verdal.exe"}}}};
    std::vector<std::size_t> counts;
    const Walked walked = Walk(lister, "M:\\", "verdal.exe", [&](std::size_t folders) {
        counts.push_back(folders);
        return folders < 2;
    });
    EXPECT_EQ(walked.status, Status::Stopped);
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(lister->listed(), (std::vector<std::string>{"M:\\"})) << "M:\\a\\ stopped before it was listed";
}

}  // namespace
}  // namespace dxfsxf
