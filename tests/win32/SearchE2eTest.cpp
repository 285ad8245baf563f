// The search as a user does it: pick the program and the drive, press 検索,
// read what the window shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/Utf.h"
#include "tests/support/TextCase.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using win32::ToUtf8;



// The static controls of a message box: its text, and whether an icon shows.
struct MessageBoxContent {
    std::string title, text;
    bool icon = false;
};

MessageBoxContent ReadMessageBox(const RunningApp& app, HWND box) {
    MessageBoxContent content;
    content.title = app.Text(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (std::wstring(name) != L"Static") continue;
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            content.icon = content.icon || (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0);
        } else if (!app.Text(child).empty()) {
            content.text = app.Text(child);
        }
    }
    return content;
}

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
        EXPECT_EQ(Lower(app.Text(Label4)), Lower(ToUtf8(c.path)));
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
    EXPECT_EQ(content.title, "検索結果");
    EXPECT_EQ(content.text, "QUINOR.exeが見つかりませんでした。");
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

}  // namespace
}  // namespace dxfsxf::test
