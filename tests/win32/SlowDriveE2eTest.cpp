// A drive that answers late, as a share that stopped answering does: under
// Wine, Q: is served by a file system whose listing of Q:\slow, and whose
// label, take 6 s each (tests/wine/slow-drive.py). The window answers
// throughout; 中止 and 終了 act at once; the program is found once the
// listing answers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Captions.h"
#include "platform/win32/Utf.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using Clock = std::chrono::steady_clock;

// The drive that answers late, and the file its server notes each late call in.
std::wstring SlowDrive() {
    const char* drive = std::getenv("DXFSXF_SLOW");
    return drive ? win32::ToWide(drive) : L"";
}

std::size_t EventsLike(const std::string& event) {
    const char* events = std::getenv("DXFSXF_SLOW_EVENTS");
    if (!events) return 0;
    std::ifstream in(std::filesystem::path(win32::ToWide(events)));
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) count += line == event;
    return count;
}

class SlowDriveTest : public testing::Test {
protected:
    void SetUp() override {
        DXFSXF_NEEDS(!SlowDrive().empty(), "a drive that answers late (DXFSXF_SLOW): the Wine set-up serves one");
    }

    // Starts a search of the slow drive and returns once the walk waits on Q:\slow.
    void SearchUntilItWaits(RunningApp& app) {
        const std::size_t before = EventsLike("begin list /slow");
        app.SelectDrive(SlowDrive()[0]);
        app.Click(Command1);
        ASSERT_TRUE(WaitFor([&] { return EventsLike("begin list /slow") > before; }, 10s))
            << "the search never listed Q:\\slow";
    }
};

TEST_F(SlowDriveTest, TheWindowAnswersWhileAFolderTakesSixSecondsToList) {
    RunningApp app;
    SearchUntilItWaits(app);
    const std::size_t answered = EventsLike("end list /slow");
    // The window answers within 250 ms at every look while the folder waits.
    int looks = 0;
    while (EventsLike("end list /slow") == answered && looks < 40) {
        const auto time = app.AnswerTime(1s);
        ASSERT_TRUE(time.has_value()) << "no answer while the listing waits";
        EXPECT_LT(*time, 250ms) << "look " << looks;
        ++looks;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_GE(looks, 10) << "the listing answered too soon to tell";
    // Found once the listing answers.
    EXPECT_TRUE(WaitFor([&] { return app.Text(Label4) == "q:\\slow\\verdal.exe"; }, 15s)) << app.Text(Label4);
    EXPECT_EQ(app.Text(Command1), kSearchCaption);
}

TEST_F(SlowDriveTest, CancelActsAtOnceWhileAFolderWaits) {
    RunningApp app;
    SearchUntilItWaits(app);
    std::this_thread::sleep_for(500ms);
    const auto pressed = Clock::now();
    app.PostClick(Command1);
    ASSERT_TRUE(WaitFor([&] { return app.Text(Command1) == kSearchCaption; }, 5s));
    EXPECT_LT(Clock::now() - pressed, 1s) << "中止 waited for the listing";
    EXPECT_EQ(app.Text(Label4), "");
    EXPECT_TRUE(app.Enabled(Drive1));
    EXPECT_EQ(app.MessageBox(), nullptr) << "no box after 中止";
}

TEST_F(SlowDriveTest, ExitAndCloseEndTheProgramAtOnceWhileAFolderWaits) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closing the window" : "終了");
        RunningApp app;
        SearchUntilItWaits(app);
        std::this_thread::sleep_for(500ms);
        const auto pressed = Clock::now();
        if (close)
            PostMessageW(app.window(), WM_CLOSE, 0, 0);
        else
            app.PostClick(Command4);
        ASSERT_TRUE(app.WaitForExit(10s));
        EXPECT_LT(Clock::now() - pressed, 1500ms) << "the end waited for the listing";
    }
}

// The label is read after the window shows, on a worker: the window shows
// and answers at once, and the entry takes its label when it comes, with
// the selection as it was.
TEST_F(SlowDriveTest, ALabelThatWaitsHoldsNothing) {
    const auto started = Clock::now();
    RunningApp app;
    EXPECT_LT(Clock::now() - started, 5s) << "the window waited for the label";
    const std::string selected = app.DriveEntry();
    const auto time = app.AnswerTime(1s);
    ASSERT_TRUE(time.has_value());
    EXPECT_LT(*time, 250ms);
    const std::string letter = win32::ToUtf8(std::wstring(1, static_cast<wchar_t>(towlower(SlowDrive()[0])))) + ":";
    const auto labelled = [&] {
        for (const std::string& entry : app.DriveEntries())
            if (entry.starts_with(letter) && entry.find("OSOI") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(WaitFor(labelled, 15s)) << "the label never came";
    EXPECT_EQ(app.DriveEntry(), selected) << "the selection moved";
    // The labelled entry still searches its own drive.
    app.SelectDrive(SlowDrive()[0]);
    app.Click(Command1);
    EXPECT_TRUE(WaitFor([&] { return app.Text(Label4) == "q:\\slow\\verdal.exe"; }, 20s)) << app.Text(Label4);
}

}  // namespace
}  // namespace dxfsxf::test
