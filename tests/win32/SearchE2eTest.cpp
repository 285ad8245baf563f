// The search as a user does it: pick the program and the drive, press 検索,
// read what the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/Captions.h"
#include "app/Messages.h"
#include "platform/TextUnits.h"
#include "platform/win32/AnyLength.h"
#include "platform/win32/Utf.h"
#include "tests/support/TestDrives.h"
#include "tests/win32/AppDriver.h"
#include "ui/ControlTable.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using win32::ToUtf8;

void Search(RunningApp& app, ControlId option) {
    app.SelectDrive(L'm');
    app.SelectOption(option);
    app.Click(Command1);
}

class SearchOnDriveM : public testing::Test {
protected:
    void SetUp() override { PrepareTestDrive(L'M'); }
};

TEST_F(SearchOnDriveM, ShowsThePathAndVersionFoundAndEnablesTheButtons) {
    const struct {
        const wchar_t* fixture;
        const wchar_t* path;
        ControlId option;
        const char* version;
        bool sfcEnabled;
    } cases[] = {
        {L"fixture-3.51.0.0.exe", L"M:\\CAD Soft\\図面 ツール\\verdal.exe", Option1_0, "3.51.0.0", true},
        {L"fixture-3.50.9.9.exe", L"M:\\verdal\\bin\\verdal.exe", Option1_0, "3.50.9.9", false},
        {L"fixture-3.100.0.0.exe", L"M:\\verdal.exe", Option1_0, "3.100.0.0", false},
        {L"fixture-32768.1.2.3.exe", L"M:\\a\\b\\c\\VERDAL.EXE", Option1_0, "32768.1.2.3", true},
        {L"fixture-none.exe", L"M:\\Tools\\verdal.exe", Option1_0, "", false},
        {L"fixture-3.51.0.0.exe", L"M:\\QUINOR 7\\QUINOR.exe", Option1_1, "3.51.0.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path));
        PrepareTestDrive(L'M');
        CopyFixture(c.fixture, c.path);
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);

        Search(app, c.option);
        ASSERT_TRUE(app.WaitForClickDone()) << "the search did not end";

        // The shell may give the path in another letter case; the root is "m:\" as the drive list gives it.
        EXPECT_EQ(LowerAscii(app.Text(Label4)), LowerAscii(ToUtf8(c.path)));
        EXPECT_EQ(app.Text(Label4).substr(0, 3), "m:\\");
        EXPECT_EQ(app.Text(Label1), c.version);
        EXPECT_TRUE(app.Enabled(Command2));
        EXPECT_EQ(app.Enabled(Command3), c.sfcEnabled);
        for (ControlId label : {Label4, Label1})
            EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(label) == kWhitePixel; }, 5s));
        for (ControlId label : {Label6, Label7})
            EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(label) == kGreyPixel; }, 5s));
        EXPECT_EQ(app.MessageBox(), nullptr);
    }
}

// A found file whose version resource entry points past its end: the
// system's reader is never given it, and the version stays empty.
// Its version is read by the search, its file description by the box after
// a registration that another program's choice outranks: neither is read.
TEST_F(SearchOnDriveM, AVersionResourceBeyondTheFileIsNotRead) {
    const std::wstring choice = kFileExtsKey + std::wstring(L".dxf");
    struct Cleanup {
        const std::wstring& choice;
        ~Cleanup() {
            RegDeleteTreeW(HKEY_CURRENT_USER, choice.c_str());
            for (const wchar_t* key : {L".dxf", L"DXFfile", L"OtherCad.Drawing"}) RemoveClassesKey(key);
        }
    } cleanup{choice};
    const auto fixture = ReadFileBytes(BinFolder() + L"\\fixture-3.51.0.0.exe");
    ASSERT_TRUE(fixture.has_value());
    MakeFolders(L"M:\\CAD");
    WriteFileBytes(L"M:\\CAD\\verdal.exe", VersionBeyondTheFile(*fixture));
    CopyFixture(L"fixture-none.exe", L"M:\\Other\\other.exe");
    SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", L"\"M:\\Other\\other.exe\" \"%1\"");
    SetUserValue(choice + L"\\UserChoice", L"ProgId", L"OtherCad.Drawing");
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);

    Search(app, Option1_0);
    ASSERT_TRUE(app.WaitForClickDone());

    EXPECT_TRUE(app.Running());
    EXPECT_EQ(LowerAscii(app.Text(Label4)), "m:\\cad\\verdal.exe");
    EXPECT_EQ(app.Text(Label1), "");
    EXPECT_TRUE(app.Enabled(Command2));
    EXPECT_FALSE(app.Enabled(Command3));
    EXPECT_EQ(app.MessageBox(), nullptr);

    app.Click(Command2);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = app.MessageBox()) != nullptr || !app.Running(); })) << "no box";
    ASSERT_TRUE(app.Running()) << "the program died reading the file description";
    const std::string text = ReadMessageBox(app, box).text;
    EXPECT_NE(text.find("→ verdal.exe"), std::string::npos) << "named by its file name: " << text;
    SendMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
    EXPECT_TRUE(app.WaitForClickDone());
}

TEST_F(SearchOnDriveM, NothingFoundSaysSoAndClearsAnEarlierResult) {
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\CAD\\verdal.exe");
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    Search(app, Option1_0);
    ASSERT_TRUE(app.WaitForClickDone());
    ASSERT_TRUE(app.Enabled(Command3));

    Search(app, Option1_1);  // there is no QUINOR on M:
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = app.MessageBox()) != nullptr; })) << "no message box";
    const MessageBoxContent content = ReadMessageBox(app, box);
    EXPECT_EQ(content.title, kSearchResultTitle);
    EXPECT_EQ(content.text, message::NotFound("QUINOR.exe"));
    EXPECT_FALSE(content.icon);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "one OK button only";
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);

    ASSERT_TRUE(app.WaitForClickDone());
    EXPECT_EQ(app.Text(Label4), "");
    EXPECT_EQ(app.Text(Label1), "");
    EXPECT_FALSE(app.Enabled(Command2));
    EXPECT_FALSE(app.Enabled(Command3));
    for (ControlId label : {Label4, Label1})
        EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(label) == kGreyPixel; }, 5s));
}

// A script, a screen reader and the keyboard click as soon as the last
// handler returned, faster than a hand: each such click searches again.
TEST_F(SearchOnDriveM, AClickRightAfterTheLastHandlerSearchesAgain) {
    struct Cleanup {
        ~Cleanup() {
            for (const wchar_t* key : {L".dxf", L"DXFfile"}) RemoveClassesKey(key);
        }
    } cleanup;
    const auto answerNotFound = [](RunningApp& app) {
        HWND box = nullptr;
        if (!WaitFor([&] { return (box = app.MessageBox()) != nullptr; })) return false;
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        return app.WaitForClickDone();
    };
    const struct {
        const char* name;
        std::function<void(RunningApp&)> before;  // after a search that found verdal
        std::function<void(RunningApp&)> click;
    } cases[] = {
        {"BM_CLICK after the search", [](RunningApp&) {}, [](RunningApp& app) { app.Click(Command1); }},
        {"Space after the search", [](RunningApp&) {},
         [](RunningApp& app) {
             app.Focus(Command1);
             app.PressSpace(Command1);
         }},
        {"BM_CLICK after the not-found box",
         [&](RunningApp& app) {
             app.SelectOption(Option1_1);
             app.Click(Command1);
             ASSERT_TRUE(answerNotFound(app));
         },
         [](RunningApp& app) { app.Click(Command1); }},
        {"BM_CLICK after a registration",
         [](RunningApp& app) {
             app.Click(Command2);
             ASSERT_TRUE(app.WaitForClickDone());
             ASSERT_EQ(app.MessageBox(), nullptr);
         },
         [](RunningApp& app) { app.Click(Command1); }},
    };
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\CAD\\verdal.exe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        Search(app, Option1_0);
        ASSERT_TRUE(app.WaitForClickDone());
        ASSERT_NO_FATAL_FAILURE(c.before(app));
        app.SelectOption(Option1_1);  // there is no QUINOR on M:

        c.click(app);

        EXPECT_TRUE(answerNotFound(app)) << "no second search";
    }
}

// S: holds 100,000 files in 5,000 folders and no CAD program: a search
// there runs for seconds.
class SearchOnDriveS : public testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* probe : {L"\\DXFDUMTEST.DXF", L"\\DXFDUMTEST.SFC"})
            DeleteFileW(win32::AtAnyLength(ProbeFolder() + probe).c_str());
    }
    static bool Searching(const RunningApp& app) { return app.Text(Label4).rfind(kSearchingStart, 0) == 0; }
    // Starts a search of S:, which runs for some seconds, and waits for its progress.
    static void StartSearching(RunningApp& app) {
        ASSERT_NE(app.window(), nullptr);
        app.SelectDrive(L's');
        app.Click(Command1);
        ASSERT_TRUE(WaitFor([&] { return Searching(app); })) << "no progress shown";
    }
};

TEST_F(SearchOnDriveS, TheWindowAnswersAndShowsProgressWhileSearching) {
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    app.SelectDrive(L's');
    app.Click(Command1);

    std::vector<std::string> progress;
    HWND box = nullptr;
    const auto end = std::chrono::steady_clock::now() + 120s;
    while ((box = app.MessageBox()) == nullptr && std::chrono::steady_clock::now() < end) {
        // How fast it answers is the search bench's to measure; here, that it does.
        ASSERT_TRUE(app.AnswerTime(5s).has_value()) << "the window does not answer";
        const std::string text = app.Text(Label4);
        if (!text.empty() && (progress.empty() || progress.back() != text)) progress.push_back(text);
        // Read between two looks at the progress, so the search surely ran meanwhile.
        const std::string caption = app.Text(Command1);
        const bool choiceEnabled = app.Enabled(Drive1) || app.Enabled(Option1_0) || app.Enabled(Option1_1);
        if (Searching(app) && text.rfind(kSearchingStart, 0) == 0) {
            EXPECT_EQ(caption, kCancelCaption);
            EXPECT_FALSE(choiceEnabled);
        }
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_NE(box, nullptr) << "the search did not end";
    ASSERT_GE(progress.size(), 2u) << "the progress did not change";
    for (const std::string& text : progress) {
        EXPECT_EQ(text.rfind(kSearchingStart, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - std::string(" フォルダー").size()), " フォルダー") << text;
    }
    EXPECT_EQ(ReadMessageBox(app, box).text, message::NotFound("verdal.exe"));
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.WaitForClickDone());
    EXPECT_EQ(app.Text(Command1), kSearchCaption);
    EXPECT_TRUE(app.Enabled(Drive1));
    EXPECT_TRUE(app.Enabled(Option1_0));
}

// W:'s folder taken away while the search walks it, as a removed mapping or
// a pulled-out disk: the search says it could not finish.
TEST_F(SearchOnDriveS, ADriveTakenAwayMidSearchSaysTheSearchCouldNotFinish) {
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    app.SelectDrive(L'w');
    app.Click(Command1);
    ASSERT_TRUE(WaitFor([&] { return app.Text(Command1) == kCancelCaption; }, 20s))
        << "the search did not start on " << app.DriveEntry();
    const DriveTakenAway away(L'W');

    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = app.MessageBox()) != nullptr; })) << "no box";
    const MessageBoxContent told = ReadMessageBox(app, box);
    EXPECT_EQ(told.title, kSearchResultTitle);
    EXPECT_EQ(told.text, message::SearchUnfinished("w:"));
    EXPECT_TRUE(told.icon);
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.WaitForClickDone());
    for (ControlId label : {Label4, Label1}) {
        EXPECT_EQ(app.Text(label), "");
        EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(label) == kGreyPixel; }, 5s));
    }
    EXPECT_FALSE(app.Enabled(Command2));
    EXPECT_FALSE(app.Enabled(Command3));
    EXPECT_EQ(app.Text(Command1), kSearchCaption);
}

TEST_F(SearchOnDriveS, StopEndsTheSearchWithNothingShown) {
    const struct {
        const char* name;
        std::function<void(RunningApp&)> stop;
    } cases[] = {
        {"中止", [](RunningApp& app) { app.Click(Command1); }},
        {"Esc",
         [](RunningApp& app) {
             PostMessageW(app.Item(Command1), WM_KEYDOWN, VK_ESCAPE, 0);
             PostMessageW(app.Item(Command1), WM_KEYUP, VK_ESCAPE, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        const HCURSOR normal = app.PointerShown();
        app.SelectDrive(L's');
        app.Click(Command1);
        ASSERT_TRUE(WaitFor([&] { return Searching(app); })) << "no progress shown";
        const HCURSOR hourglass = app.PointerShown();
        ASSERT_NE(hourglass, normal);

        c.stop(app);

        ASSERT_TRUE(app.WaitForClickDone(10s)) << "the search did not stop";
        EXPECT_EQ(app.MessageBox(), nullptr) << "no box after 中止";
        EXPECT_EQ(app.Text(Label4), "");
        EXPECT_EQ(app.Text(Label1), "");
        EXPECT_EQ(app.Text(Command1), kSearchCaption);
        EXPECT_FALSE(app.Enabled(Command2));
        EXPECT_FALSE(app.Enabled(Command3));
        EXPECT_TRUE(app.Enabled(Drive1));
        EXPECT_EQ(app.PointerShown(), normal);
    }
}

// Windows' double-click time, set for the programs started meanwhile and put back after.
class DoubleClickTime {
public:
    explicit DoubleClickTime(UINT milliseconds) : before_(GetDoubleClickTime()) { SetDoubleClickTime(milliseconds); }
    ~DoubleClickTime() { SetDoubleClickTime(before_); }
    DoubleClickTime(const DoubleClickTime&) = delete;
    DoubleClickTime& operator=(const DoubleClickTime&) = delete;

private:
    UINT before_;
};

// Waits until the window has handled the mouse input sent before: a click
// on the QUINOR option, queued behind it, checks it only once the window
// handled what came first, and only when no search runs.
bool EarlierInputHandledAndIdle(RunningApp& app) {
    app.MouseClick(Option1_1);
    return WaitFor([&] { return app.Checked(Option1_1); }, 10s);
}

// Many users double-click buttons. Windows decides by its own double-click
// time what a double-click is: its second click on 検索 does not stop the
// search the first began; two clicks further apart than that are 検索 and 中止.
TEST_F(SearchOnDriveS, ADoubleClickOnSearchSearchesOnce) {
    const struct {
        UINT doubleClickTime;
        std::chrono::milliseconds between;
        bool secondStops;
    } cases[] = {
        {500, 150ms, false},  // Windows' default
        {900, 700ms, false},
        {500, 700ms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.between.count() << " ms apart, double-click time " << c.doubleClickTime);
        const DoubleClickTime time(c.doubleClickTime);
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        app.SelectDrive(L's');

        app.DoubleClick(Command1, c.between);

        if (c.secondStops) {
            ASSERT_TRUE(WaitFor([&] { return app.Text(Command1) == kCancelCaption; })) << "no search";
            ASSERT_TRUE(WaitFor([&] { return app.Text(Command1) == kSearchCaption; }, 120s));
            EXPECT_TRUE(EarlierInputHandledAndIdle(app));
            EXPECT_EQ(app.MessageBox(), nullptr) << "the second click did not stop the search";
            EXPECT_EQ(app.Text(Label4), "");
            continue;
        }
        HWND box = nullptr;  // only a search that ran to its end shows it
        ASSERT_TRUE(WaitFor([&] { return (box = app.MessageBox()) != nullptr; }, 120s)) << "the search was stopped";
        EXPECT_EQ(ReadMessageBox(app, box).text, message::NotFound("verdal.exe"));
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    }
}

// A double-click whose second press is released off the button clicks
// nothing then, and leaves nothing behind: the next Space on 検索 searches.
TEST_F(SearchOnDriveM, SpaceAfterADoubleClickReleasedOffTheButtonSearches) {
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\CAD\\verdal.exe");
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    app.SelectDrive(L'm');
    app.SelectOption(Option1_0);
    app.DoubleClickReleasedOff(Command1);
    // The first click's search, to its end.
    ASSERT_TRUE(WaitFor([&] { return LowerAscii(app.Text(Label4)) == "m:\\cad\\verdal.exe"; }, 30s));
    ASSERT_TRUE(WaitFor([&] { return app.Text(Command1) == kSearchCaption; }, 30s));
    RemoveTree(L"M:\\CAD");
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\Other\\verdal.exe");

    app.Focus(Command1);
    app.PressSpace(Command1);

    EXPECT_TRUE(WaitFor([&] { return LowerAscii(app.Text(Label4)) == "m:\\other\\verdal.exe"; }, 30s))
        << "the Space was dropped: " << app.Text(Label4);
}

// The double-click's second click on 中止 comes once the search stopped: it starts no other.
TEST_F(SearchOnDriveS, ADoubleClickOnStopStopsAndStartsNoSearch) {
    RunningApp app;
    ASSERT_NO_FATAL_FAILURE(StartSearching(app));

    app.DoubleClick(Command1);

    ASSERT_TRUE(app.WaitForClickDone(10s)) << "the search did not stop";
    EXPECT_TRUE(EarlierInputHandledAndIdle(app)) << "another search started";
    EXPECT_EQ(app.Text(Command1), kSearchCaption);
    EXPECT_EQ(app.Text(Label4), "");
    EXPECT_EQ(app.MessageBox(), nullptr);
}

// Another program's click on a disabled option during a search changes
// nothing: the program the user chose stays the one choice.
TEST_F(SearchOnDriveS, AClickSentToADisabledOptionChangesNothing) {
    const struct { ControlId chosen, clicked; } cases[] = {{Option1_0, Option1_1}, {Option1_1, Option1_0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen == Option1_0 ? "verdal chosen" : "QUINOR chosen");
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        app.SelectOption(c.chosen);
        ASSERT_NO_FATAL_FAILURE(StartSearching(app));
        ASSERT_FALSE(app.Enabled(c.clicked));

        app.PostClick(c.clicked);
        ASSERT_TRUE(app.AnswerTime(5s).has_value());
        if (!app.Checked(c.clicked)) {
            // A known difference: Windows checks a disabled option another
            // program clicks and tells the window; Wine's BM_CLICK does
            // neither, so both are done here as Windows does them.
            HWND clicked = app.Item(c.clicked);
            SendMessageW(clicked, BM_SETCHECK, BST_CHECKED, 0);
            SendMessageW(app.Item(c.chosen), BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageW(app.window(), WM_COMMAND, MAKEWPARAM(DialogItemId(c.clicked), BN_CLICKED),
                         reinterpret_cast<LPARAM>(clicked));
        }

        EXPECT_TRUE(app.Checked(c.chosen));
        EXPECT_FALSE(app.Checked(c.clicked));
        PostMessageW(app.window(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(app.WaitForExit(10s));
    }
}

TEST_F(SearchOnDriveS, ClosingOrExitDuringASearchEndsTheProgram) {
    const struct {
        const char* name;
        std::function<void(RunningApp&)> leave;
    } cases[] = {
        {"closing the window", [](RunningApp& app) { PostMessageW(app.window(), WM_CLOSE, 0, 0); }},
        {"終了", [](RunningApp& app) { app.PostClick(Command4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunningApp app;
        ASSERT_NO_FATAL_FAILURE(StartSearching(app));

        c.leave(app);

        DWORD exitCode = 1;
        ASSERT_TRUE(app.WaitForExit(5s, &exitCode)) << "the program goes on";
        EXPECT_EQ(exitCode, 0u);
        EXPECT_TRUE(GoneSoon(ProbeFolder() + L"\\DXFDUMTEST.DXF"));
        EXPECT_TRUE(GoneSoon(ProbeFolder() + L"\\DXFDUMTEST.SFC"));
    }
}

TEST_F(SearchOnDriveM, TwoQueuedSearchClicksLeaveTheNormalPointer) {
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\CAD\\verdal.exe");
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    const HCURSOR normal = app.PointerShown();
    app.SelectDrive(L'm');
    app.PostClick(Command1);
    app.PostClick(Command1);
    ASSERT_TRUE(WaitFor([&] { return LowerAscii(app.Text(Label4)) == "m:\\cad\\verdal.exe"; }));
    ASSERT_TRUE(WaitFor([&] { return app.Text(Label1) == "3.51.0.0"; }));
    EXPECT_EQ(app.PointerShown(), normal);
    EXPECT_TRUE(app.Enabled(Command3));
    EXPECT_EQ(app.MessageBox(), nullptr);
}

}  // namespace
}  // namespace dxfsxf::test
