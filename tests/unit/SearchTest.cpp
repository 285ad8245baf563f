// The program search and the version check.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/Captions.h"
#include "app/Messages.h"
#include "app/ProgramSearch.h"
#include "app/Text.h"
#include "tests/unit/FormBench.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;

// Starts up and selects drive M: and the option, as the user would.
void Prepare(FormBench& bench, int option) {
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;
    bench.controls.selectedOption = option == 0 ? Option1_0 : Option1_1;
    bench.log.clear();
}

// The progress text's own rule: a new text at most every 150 ms from the
// last one shown (or the search's start), with the folders grouped by
// thousands; nothing in between, however many folders pass.
TEST(SearchProgress, ANewTextAtMostEvery150Milliseconds) {
    SearchProgress progress(1000);
    const struct {
        std::uint64_t now;
        std::size_t folders;
        std::optional<std::string> text;
    } looks[] = {
        {1000, 1, std::nullopt},
        {1149, 500, std::nullopt},
        {1150, 501, SearchingCaption(501)},
        {1299, 900, std::nullopt},
        {1300, 901, SearchingCaption(901)},
        {1300, 902, std::nullopt},
        {9000, 1234567, SearchingCaption(1234567)},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.now);
        EXPECT_EQ(progress.TextAt(look.now, look.folders), look.text);
    }
}

TEST(Search, VersionDecidesTheSfcButton) {
    const struct {
        int option;
        std::optional<FileVersion> version;
        const char* shown;
        bool sfcEnabled;
    } cases[] = {
        {0, Version(3, 51, 0, 0), "3.51.0.0", true},       {0, Version(3, 50, 9, 9), "3.50.9.9", false},
        {0, Version(3, 5, 2, 1), "3.5.2.1", false},        {0, Version(3, 6, 0, 1), "3.6.0.1", true},
        {0, Version(4, 0, 1, 2), "4.0.1.2", true},         {0, Version(10, 0, 0, 0), "10.0.0.0", true},
        {0, Version(3, 100, 0, 0), "3.100.0.0", false},    {0, std::nullopt, "", false},
        {0, Version(32768, 1, 2, 3), "32768.1.2.3", true}, {1, Version(3, 51, 0, 0), "3.51.0.0", false},
        {1, Version(10, 0, 0, 0), "10.0.0.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " version '" << c.shown << "'");
        FormBench bench;
        const std::string exe = c.option == 0 ? "verdal.exe" : "QUINOR.exe";
        const std::string path = bench.PlaceProgram("m:\\CAD\\" + exe, c.version);
        Prepare(bench, c.option);

        bench.form.Command1_Click();

        EXPECT_EQ(bench.controls.Caption(Label4), path);
        EXPECT_EQ(bench.controls.Caption(Label1), c.shown);
        EXPECT_EQ(bench.controls.BackColor(Label4), kWhite);
        EXPECT_EQ(bench.controls.BackColor(Label1), kWhite);
        EXPECT_TRUE(bench.controls.Enabled(Command2));
        EXPECT_EQ(bench.controls.Enabled(Command3), c.sfcEnabled);
        EXPECT_TRUE(bench.toolkit.messages.empty());
    }
}

// The drive taken away during the walk (its mapping removed, its disk pulled
// out): the search says it could not finish, and the window is as after 中止.
TEST(Search, ADriveThatCannotBeReadSaysTheSearchCouldNotFinish) {
    const std::string gone = message::SearchUnfinished("m:"), denied = message::DriveDenied("m:");
    const struct {
        const char* name;
        int atPump;  // the drive goes at this pump pass; 0: never
        bool deny;   // the user may not list the root
        std::string told;
    } cases[] = {
        {"gone before the walk", 1, false, gone},
        // While a folder's listing waits on the drive, the folders after it listed ahead.
        {"gone during the walk", 3, false, gone},
        {"this user may not read the drive", 0, true, denied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        for (int folder = 0; folder < 5; ++folder)
            std::filesystem::create_directories(bench.files.HostPath("M:\\set " + std::to_string(folder)));
        bench.PlaceProgram("M:\\zz\\verdal.exe", Version(3, 51, 0, 0));
        Prepare(bench, 0);
        bench.toolkit.pointer = 99;
        if (c.deny) bench.files.DenyListing("m:\\");
        bench.files.Hold("M:\\set 2\\");
        int pumps = 0;
        bench.toolkit.onPump = [&] {
            if (++pumps != c.atPump) return;
            std::filesystem::remove_all(bench.files.HostPath("M:\\"));
            bench.files.LetGo();
        };
        if (!c.atPump) bench.files.LetGo();

        bench.form.Command1_Click();

        ASSERT_EQ(bench.toolkit.messages.size(), 1u);
        EXPECT_EQ(bench.toolkit.messages[0].title, kSearchResultTitle);
        EXPECT_EQ(bench.toolkit.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(bench.toolkit.messages[0].prompt, c.told);
        for (ControlId label : {Label4, Label1}) {
            EXPECT_EQ(bench.controls.Caption(label), "");
            EXPECT_EQ(bench.controls.BackColor(label), kGrey);
        }
        EXPECT_FALSE(bench.controls.Enabled(Command2));
        EXPECT_FALSE(bench.controls.Enabled(Command3));
        EXPECT_EQ(bench.controls.Caption(Command1), kSearchCaption);
        EXPECT_EQ(bench.toolkit.pointer, 99);
    }
}

// While searching, the taskbar button shows progress with no end known;
// whatever ends the search clears it.
TEST(Search, TheTaskbarShowsTheSearchWhileItRuns) {
    enum class End { Found, NotFound, Stopped, Unreadable, Left };
    const struct {
        const char* name;
        End end;
    } cases[] = {
        {"found", End::Found},  {"not found", End::NotFound},
        {"中止", End::Stopped}, {"the drive gone", End::Unreadable},
        {"終了", End::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        for (int folder = 0; folder < 5; ++folder)
            std::filesystem::create_directories(bench.files.HostPath("M:\\set " + std::to_string(folder)));
        if (c.end != End::NotFound) bench.PlaceProgram("M:\\zz\\verdal.exe", Version(3, 51, 0, 0));
        Prepare(bench, 0);
        std::vector<bool> busyAtPumps;
        bench.toolkit.onPump = [&] {
            busyAtPumps.push_back(bench.toolkit.taskbarBusy);
            if (busyAtPumps.size() != 3) return;
            if (c.end == End::Stopped) bench.form.OnClick(Command1);
            if (c.end == End::Unreadable) std::filesystem::remove_all(bench.files.HostPath("M:\\"));
            if (c.end == End::Left) bench.form.OnClick(Command4);
        };

        bench.form.Command1_Click();

        ASSERT_GE(busyAtPumps.size(), 3u);
        for (bool busy : busyAtPumps) EXPECT_TRUE(busy);
        EXPECT_FALSE(bench.toolkit.taskbarBusy) << "cleared";
        const auto cleared = std::find(bench.log.begin(), bench.log.end(), "taskbar clear");
        ASSERT_NE(cleared, bench.log.end());
        EXPECT_EQ(std::find(bench.log.begin(), cleared, "message " + std::string(kSearchResultTitle)), cleared)
            << "cleared before any box";
    }
}

// No drive chosen (an empty list, an entry that names none): nothing is
// searched, and the box says so rather than that nothing was found.
TEST(Search, NoDriveChosenSaysSo) {
    using Drives = std::vector<fake::FakeControls::Drive>;
    for (const Drives& drives : {Drives{}, Drives{{std::nullopt, "[network]"}}}) {
        SCOPED_TRACE(drives.size());
        FormBench bench;
        bench.form.Form_Load();
        bench.controls.drives = drives;
        bench.controls.selectedDrive = drives.empty() ? -1 : 0;
        bench.log.clear();

        bench.form.Command1_Click();

        EXPECT_EQ(std::count_if(bench.log.begin(), bench.log.end(),
                                [](const std::string& e) { return e.starts_with("search "); }),
                  0);
        ASSERT_EQ(bench.toolkit.messages.size(), 1u);
        EXPECT_EQ(bench.toolkit.messages[0].title, kSearchResultTitle);
        EXPECT_EQ(bench.toolkit.messages[0].prompt, message::NoDrive());
        EXPECT_EQ(bench.controls.Caption(Command1), kSearchCaption);
    }
}

// The drive searched is the one the entry carries, whatever its text shows.
TEST(Search, SearchesTheDriveTheEntryCarries) {
    FormBench bench;
    bench.form.Form_Load();
    bench.controls.drives = {{'c', "c: [SYSTEM]"}, {'m', "データ (M:)"}};
    bench.controls.selectedDrive = 1;
    bench.log.clear();

    bench.form.Command1_Click();

    EXPECT_NE(std::find(bench.log.begin(), bench.log.end(), "search m:\\ verdal.exe"), bench.log.end());
}

TEST(Search, NothingFoundSaysSoAndClears) {
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        FormBench bench;
        bench.PlaceProgram(option == 0 ? "M:\\CAD\\QUINOR.exe" : "M:\\CAD\\verdal.exe", Version(4, 0, 0, 0));
        Prepare(bench, option);

        bench.form.Command1_Click();

        ASSERT_EQ(bench.toolkit.messages.size(), 1u);
        const auto& shown = bench.toolkit.messages[0];
        EXPECT_EQ(shown.prompt, message::NotFound(option == 0 ? "verdal.exe" : "QUINOR.exe"));
        EXPECT_EQ(shown.title, kSearchResultTitle);
        EXPECT_EQ(shown.icon, MessageIcon::None);
        EXPECT_FALSE(bench.controls.Enabled(Command2));
        EXPECT_FALSE(bench.controls.Enabled(Command3));
        for (ControlId label : {Label4, Label1}) {
            EXPECT_EQ(bench.controls.Caption(label), "");
            EXPECT_EQ(bench.controls.BackColor(label), kGrey);
        }
    }
}

TEST(Search, SearchesTheSelectedDriveForTheSelectedProgram) {
    const struct {
        int option;
        const char* searched;
        const char* found;
    } cases[] = {
        {0, "search m:\\ verdal.exe", "m:\\deep\\er\\VERDAL.EXE"},
        {1, "search m:\\ QUINOR.exe", "m:\\QUINOR\\QUINOR.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        FormBench bench;
        bench.PlaceProgram("C:\\verdal.exe", Version(4, 0, 0, 0));
        bench.PlaceProgram("C:\\QUINOR.exe", Version(4, 0, 0, 0));
        bench.PlaceProgram("M:\\deep\\er\\VERDAL.EXE", Version(3, 51, 0, 0));
        bench.PlaceProgram("M:\\QUINOR\\QUINOR.exe", Version(3, 51, 0, 0));
        Prepare(bench, c.option);
        bench.form.OnClick(Command1);
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), c.searched), 1);
        EXPECT_EQ(bench.controls.Caption(Label4), c.found);
        EXPECT_EQ(bench.controls.Caption(Label1), "3.51.0.0");
    }
}

TEST(Search, EveryNewSearchStartsFromTheClearedState) {
    FormBench bench;
    bench.PlaceProgram("M:\\CAD\\verdal.exe", Version(3, 51, 0, 0));
    Prepare(bench, 0);
    bench.form.Command1_Click();
    ASSERT_TRUE(bench.controls.Enabled(Command3));
    bench.controls.SetBackColor(Label6, kWhite);
    bench.controls.SetBackColor(Label7, kWhite);
    bench.controls.SetCaption(Label6, "M:\\old.exe");

    bench.controls.selectedOption = Option1_1;  // QUINOR is not on the drive
    bench.form.Command1_Click();

    EXPECT_FALSE(bench.controls.Enabled(Command2));
    EXPECT_FALSE(bench.controls.Enabled(Command3));
    for (ControlId label : {Label4, Label1, Label6, Label7}) EXPECT_EQ(bench.controls.BackColor(label), kGrey);
    EXPECT_EQ(bench.controls.Caption(Label4), "");
    EXPECT_EQ(bench.controls.Caption(Label1), "");
    EXPECT_EQ(bench.controls.Caption(Label6), "M:\\old.exe") << "keeps its text, turns grey";
}

TEST(Search, HourglassCoversTheSearchAlone) {
    FormBench bench;
    bench.PlaceProgram("M:\\CAD\\verdal.exe", Version(3, 51, 0, 0));
    Prepare(bench, 0);
    bench.toolkit.pointer = 99;  // a shape of the user's
    std::vector<short> duringSearch;
    bench.toolkit.onPump = [&] { duringSearch.push_back(bench.toolkit.pointer); };

    bench.form.Command1_Click();

    ASSERT_FALSE(duringSearch.empty());
    for (short shape : duringSearch) EXPECT_EQ(shape, 11);
    const auto at = [&](const std::string& entry) { return std::find(bench.log.begin(), bench.log.end(), entry); };
    EXPECT_LT(at("pointer 99"), at("version m:\\CAD\\verdal.exe")) << "the version is read with the normal pointer";
    EXPECT_EQ(bench.toolkit.pointer, 99);
}

// Were the hourglass ever showing when a search starts, it must not be the
// shape put back afterwards.
TEST(Search, ThePointerSavedIsNeverTheHourglass) {
    FormBench bench;
    bench.PlaceProgram("M:\\CAD\\verdal.exe", Version(3, 51, 0, 0));
    Prepare(bench, 0);
    bench.toolkit.pointer = 11;
    bench.form.OnClick(Command1);
    EXPECT_EQ(bench.toolkit.pointer, 0) << "the normal pointer";
}

TEST(Search, PointerComesBackWhenNothingIsFound) {
    FormBench bench;
    Prepare(bench, 1);
    bench.form.Command1_Click();
    EXPECT_EQ(bench.toolkit.pointer, 0);
    EXPECT_EQ(bench.log.back(), "message " + std::string(kSearchResultTitle));
}

// The option counts at the next search only: the found verdal stays registrable for SFC.
TEST(Search, OptionChangedAfterwardsKeepsTheSfcButton) {
    FormBench bench;
    bench.PlaceProgram("M:\\CAD\\verdal.exe", Version(3, 51, 0, 0));
    Prepare(bench, 0);
    bench.form.OnClick(Command1);
    bench.controls.selectedOption = Option1_1;

    bench.form.OnClick(Command2);
    EXPECT_TRUE(bench.controls.Enabled(Command3));
    bench.form.OnClick(Command3);
    EXPECT_EQ(bench.os.registry.ClassesDefault(".sfc"), "SXFfile");
    EXPECT_EQ(bench.os.registry.ClassesDefault("SXFfile\\shell\\open\\command"),
              BuildOpenCommand("m:\\CAD\\verdal.exe"));
}

}  // namespace
}  // namespace dxfsxf::test
