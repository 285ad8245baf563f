// Registering the program found, then opening a drawing through the shell.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <stdexcept>

#include "app/Captions.h"
#include "app/Messages.h"
#include "app/Text.h"
#include "platform/TextUnits.h"
#include "platform/win32/AnyLength.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Os.h"
#include "tests/support/BoxAfterRegistration.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using win32::ToUtf8;
using win32::ToWide;

constexpr const wchar_t* kKeys[] = {L".dxf", L".sfc", L"DXFfile", L"SXFfile"};
constexpr wchar_t kProgram[] = L"M:\\CAD ソフト\\Program Files\\verdal.exe";
// The program as the search names it: from the drive as the list gives it.
constexpr wchar_t kFound[] = L"m:\\CAD ソフト\\Program Files\\verdal.exe";

// Clicks a button and waits for the box its handler shows; null when none comes.
HWND BoxAfterClick(RunningApp& app, ControlId button) {
    app.Click(button);
    HWND box = nullptr;
    WaitFor([&] { return (box = app.MessageBox()) != nullptr; });
    return box;
}

// Clicks the DXF 実行 and reads the warning box 関連付けの登録 that follows; null when none comes.
HWND RegistrationBox(RunningApp& app, MessageBoxContent& content) {
    HWND box = BoxAfterClick(app, Command2);
    if (!box) return nullptr;
    content = ReadMessageBox(app, box);
    EXPECT_EQ(content.title, kRegistrationTitle);
    EXPECT_TRUE(content.icon);
    return box;
}

// Starts the program and finds verdal 3.51 on M:.
void FindVerdalOnM(RunningApp& app) {
    ASSERT_NE(app.window(), nullptr);
    app.SelectDrive(L'm');
    app.SelectOption(Option1_0);
    app.Click(Command1);
    ASSERT_TRUE(app.WaitForClickDone());
    ASSERT_TRUE(app.Enabled(Command2));
    ASSERT_TRUE(app.Enabled(Command3));
}

// The smallest work area of the common laptop screens, at any scale: 566
// logical pixels high (1366x768 at 125 %, 1920x1080 at 175 %) and 1093 wide.
void ExpectFitsTheSmallestCommonWorkArea(RunningApp& app, HWND box) {
    RECT rect{};
    GetWindowRect(box, &rect);
    // And wholly within this screen's work area, its buttons with it.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const auto within = [&](const RECT& r) {
        return r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom;
    };
    EXPECT_TRUE(within(rect)) << "the box " << rect.left << "," << rect.top << " to " << rect.right << ","
                              << rect.bottom << " on a work area to " << work.right << "," << work.bottom;
    for (const int id : {IDOK, IDYES, IDNO})
        if (HWND button = GetDlgItem(box, id)) {
            RECT at{};
            GetWindowRect(button, &at);
            EXPECT_TRUE(within(at)) << "button " << id << " off the screen";
        }
    const double scale = GetDpiForWindow(box) / 96.0;
    std::printf("the box: %ld x %ld at %u dpi\n", rect.right - rect.left, rect.bottom - rect.top, GetDpiForWindow(box));
    EXPECT_LE(rect.bottom - rect.top, 566 * scale) << ReadMessageBox(app, box).text;
    EXPECT_LE(rect.right - rect.left, 1093 * scale);
}

class Registration : public testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* key : kKeys) RemoveClassesKey(key);
        PrepareTestDrive(L'M');
        CopyFixture(L"fixture-3.51.0.0.exe", kProgram);
    }
    void TearDown() override {
        for (const wchar_t* key : kKeys) RemoveClassesKey(key);
    }

    void FindVerdal(RunningApp& app) { FindVerdalOnM(app); }
};

TEST_F(Registration, BothKindsThenADrawingOpensInTheFoundProgram) {
    RunningApp app;
    FindVerdal(app);
    const std::wstring found = ToWide(app.Text(Label4));
    ASSERT_EQ(LowerAscii(found), LowerAscii(kProgram));

    app.Click(Command2);
    ASSERT_TRUE(app.WaitForClickDone());
    EXPECT_FALSE(app.Enabled(Command2));
    EXPECT_TRUE(app.Enabled(Command3)) << "the SFC row is left alone";
    app.Click(Command3);
    ASSERT_TRUE(app.WaitForClickDone());
    EXPECT_FALSE(app.Enabled(Command3));
    EXPECT_EQ(app.MessageBox(), nullptr);

    const std::wstring command = ToWide(BuildOpenCommand(ToUtf8(found)));
    EXPECT_EQ(ClassesDefault(L".dxf"), L"DXFfile");
    EXPECT_TRUE(OpenWithEntry(L".dxf\\OpenWithProgids", L"DXFfile"));
    EXPECT_TRUE(OpenWithEntry(L".sfc\\OpenWithProgids", L"SXFfile"));
    EXPECT_EQ(ClassesDefault(L"DXFfile\\shell\\open\\command"), command);
    EXPECT_EQ(ClassesDefault(L".sfc"), L"SXFfile");
    EXPECT_EQ(ClassesDefault(L"SXFfile\\shell\\open\\command"), command);
    for (ControlId label : {Label6, Label7}) {
        EXPECT_EQ(LowerAscii(ToWide(app.Text(label))), LowerAscii(kProgram));
        EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(label) == kWhitePixel; }, 5s));
    }

    // A drawing with blanks in its name and folder, opened the way Explorer opens it.
    const std::wstring drawing = L"M:\\図面 フォルダ\\図面 1.dxf";
    MakeFolders(L"M:\\図面 フォルダ");
    WriteFileBytes(drawing, "");
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    // A broken association fails at once instead of waiting on a dialog.
    open.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    open.lpVerb = L"open";
    open.lpFile = drawing.c_str();
    open.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExW(&open)) << "the shell did not open the drawing";
    const win32::KernelHandle opened(open.hProcess);
    ASSERT_TRUE(opened);
    EXPECT_EQ(WaitForSingleObject(opened.get(), 20000), WAIT_OBJECT_0);

    const std::string arguments = ReadFileBytes(std::wstring(kProgram) + L".args").value_or("");
    ASSERT_FALSE(arguments.empty()) << "the found program did not start";
    const std::vector<std::wstring> argv = SplitCommandLine(ToWide(arguments));
    ASSERT_EQ(argv.size(), 2u) << arguments;
    EXPECT_EQ(LowerAscii(argv[0]), LowerAscii(kProgram));
    EXPECT_EQ(LowerAscii(argv[1]), LowerAscii(drawing)) << "the drawing arrives as one argument";

    app.Click(Command4);
    DWORD exitCode = 1;
    EXPECT_TRUE(app.WaitForExit(10s, &exitCode)) << "終了 did not end the program";
    EXPECT_EQ(exitCode, 0u);
}

// The DXF button is disabled once used, and the focus moves on to the SFC
// button, which Enter then presses.
TEST_F(Registration, EnterPressesTheButtonTheFocusMovedTo) {
    RunningApp app;
    FindVerdal(app);
    app.Focus(Command2);
    app.Click(Command2);
    ASSERT_TRUE(app.WaitForClickDone());
    ASSERT_EQ(app.Focused(), app.Item(Command3));

    PostMessageW(app.Item(Command3), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(app.Item(Command3), WM_KEYUP, VK_RETURN, 0);

    EXPECT_TRUE(WaitFor([] { return ClassesDefault(L".sfc") == L"SXFfile"; }, 10s)) << "Enter did not register SFC";
    EXPECT_TRUE(WaitFor([&] { return !app.Enabled(Command3); }, 10s));
}

// As in a dialog box, the keyboard focus comes back to the control that had
// it when a box closes or the window is restored: Enter presses it at once.
TEST_F(Registration, TheFocusComesBackAfterABoxAndARestore) {
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    app.SelectDrive(L'm');
    app.SelectOption(Option1_1);  // QUINOR is not on M:
    app.Focus(Command1);
    const auto answerTheBox = [&] {
        HWND box = nullptr;
        if (!WaitFor([&] { return (box = app.MessageBox()) != nullptr; })) return false;
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        return WaitFor([&] { return app.MessageBox() == nullptr && app.Text(Command1) == kSearchCaption; });
    };

    app.Click(Command1);
    ASSERT_TRUE(answerTheBox()) << "no not-found box";
    EXPECT_TRUE(WaitFor([&] { return app.Focused() == app.Item(Command1); }, 5s)) << "after the box";

    PostMessageW(app.Item(Command1), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(app.Item(Command1), WM_KEYUP, VK_RETURN, 0);
    EXPECT_TRUE(answerTheBox()) << "Enter did not search again";

    ShowWindow(app.window(), SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(app.window()) != FALSE; }, 5s));
    ShowWindow(app.window(), SW_RESTORE);
    EXPECT_TRUE(WaitFor([&] { return app.Focused() == app.Item(Command1); }, 5s)) << "after the restore";
}

// The control that had the focus was disabled while the window was
// minimised (実行 used meanwhile, by another program's click): on the
// restore the focus goes to the next control that can take it.
TEST_F(Registration, TheFocusSkipsAButtonDisabledWhileMinimised) {
    RunningApp app;
    FindVerdal(app);
    app.Focus(Command2);
    ShowWindow(app.window(), SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(app.window()) != FALSE; }, 5s));

    app.Click(Command2);
    ASSERT_TRUE(app.WaitForClickDone());
    ASSERT_FALSE(app.Enabled(Command2));
    ShowWindow(app.window(), SW_RESTORE);

    EXPECT_TRUE(WaitFor([&] { return app.Focused() == app.Item(Command3); }, 5s)) << "not on the next button";
}

// A program at a path too long for the shell's buffer (258 characters):
// nothing is written, and the box that says so, long path and all, stays
// within the screen.
TEST_F(Registration, TheBoxForAPathTooLongStaysWithinTheScreen) {
    PrepareTestDrive(L'M');
    // One folder of 244 characters: no blank or backslash where a box could break the line.
    const std::wstring program = L"M:\\" + std::wstring(244, L'x') + L"\\verdal.exe";
    ASSERT_EQ(program.size(), 258u);
    CopyFixture(L"fixture-3.51.0.0.exe", program);
    RunningApp app;
    FindVerdal(app);
    ASSERT_EQ(LowerAscii(ToWide(app.Text(Label4))), LowerAscii(program));

    HWND box = BoxAfterClick(app, Command2);

    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_NE(ReadMessageBox(app, box).text.find("場所の長さは 258 文字です。"), std::string::npos);
    ExpectFitsTheSmallestCommonWorkArea(app, box);
    RECT rect{};
    GetWindowRect(box, &rect);
    EXPECT_GE(rect.left, 0);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.right, GetSystemMetrics(SM_CXSCREEN)) << "wider than the screen: " << rect.right - rect.left;
    EXPECT_LE(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(app.WaitForClickDone());
    EXPECT_EQ(ClassesDefault(L".dxf"), std::nullopt) << "nothing is written";
}

// verdal 3.51 found, then an older version copied over it before 実行: the
// version is read again and SFC, which it may not open, is not registered.
TEST_F(Registration, AProgramReplacedByAnOlderVersionIsNotRegisteredForSfc) {
    RunningApp app;
    FindVerdal(app);
    ASSERT_EQ(app.Text(Label1), "3.51.0.0");
    ASSERT_TRUE(CopyFileW(win32::AtAnyLength(BinFolder() + L"\\fixture-3.50.9.9.exe").c_str(),
                          win32::AtAnyLength(kProgram).c_str(), FALSE));

    HWND box = BoxAfterClick(app, Command3);

    ASSERT_NE(box, nullptr) << "no box";
    const MessageBoxContent told = ReadMessageBox(app, box);
    EXPECT_EQ(told.title, kRegistrationTitle);
    EXPECT_EQ(told.text, message::VersionNoLongerAllows("SFC", "3.50.9.9"));
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.WaitForClickDone());
    EXPECT_EQ(app.Text(Label1), "3.50.9.9");
    EXPECT_FALSE(app.Enabled(Command3));
    EXPECT_EQ(ClassesDefault(L".sfc"), std::nullopt);
    EXPECT_EQ(ClassesDefault(L"SXFfile\\shell\\open\\command"), std::nullopt);
}

// Another program holds the found one open without sharing it: its version
// cannot be read now, which is said, and 実行 stays for another try.
TEST_F(Registration, AProgramHeldOpenByAnotherIsToldAndKeepsItsButton) {
    RunningApp app;
    FindVerdal(app);
    HWND box = nullptr;
    {
        const win32::FileHandle held(CreateFileW(win32::AtAnyLength(kProgram).c_str(), GENERIC_READ, 0, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        box = BoxAfterClick(app, Command3);
        ASSERT_NE(box, nullptr) << "no box";
        EXPECT_EQ(ReadMessageBox(app, box).text, message::VersionUnreadable(ToUtf8(kFound), kRunCaption));
    }
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.WaitForClickDone());
    EXPECT_EQ(app.Text(Label1), "3.51.0.0");
    EXPECT_TRUE(app.Enabled(Command3));
    EXPECT_EQ(ClassesDefault(L".sfc"), std::nullopt);
}

// The program moved away between the search and 実行: nothing is written.
TEST_F(Registration, AProgramGoneSinceTheSearchIsNotRegistered) {
    RunningApp app;
    FindVerdal(app);
    ASSERT_TRUE(MoveFileW(win32::AtAnyLength(kProgram).c_str(), win32::AtAnyLength(L"M:\\verdal.exe.moved").c_str()));

    app.Click(Command2);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = app.MessageBox()) != nullptr; })) << "no box";
    const MessageBoxContent told = ReadMessageBox(app, box);
    EXPECT_EQ(told.title, kRegistrationTitle);
    EXPECT_EQ(told.text, message::ProgramGone(ToUtf8(kFound)));
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.WaitForClickDone());

    EXPECT_EQ(ClassesDefault(L".dxf"), std::nullopt);
    EXPECT_EQ(ClassesDefault(L"DXFfile\\shell\\open\\command"), std::nullopt);
    EXPECT_FALSE(app.Enabled(Command2));
    EXPECT_TRUE(app.Enabled(Command3));
}

TEST_F(Registration, ExitQueuedBehindARegistrationLeavesNoProbeFile) {
    const std::wstring probe = ProbeFolder() + L"\\DXFDUMTEST.DXF";
    DeleteFileW(win32::AtAnyLength(probe).c_str());
    RunningApp app;
    FindVerdal(app);
    app.PostClick(Command2);
    app.PostClick(Command4);
    DWORD exitCode = 1;
    ASSERT_TRUE(app.WaitForExit(10s, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(GoneSoon(probe));
    EXPECT_EQ(ClassesDefault(L".dxf"), L"DXFfile") << "the registration ran first";
}

const std::wstring kDxfChoice = kFileExtsKey + std::wstring(L".dxf");

// The user once chose another program for .dxf in Windows' settings: the
// registration is written, and a box says that Windows keeps the choice.
class RegistrationUnderAUserChoice : public Registration {
protected:
    void SetUp() override {
        Registration::SetUp();
        RegDeleteTreeW(HKEY_CURRENT_USER, kDxfChoice.c_str());
        CopyFixture(L"fixture-none.exe", L"M:\\Other CAD\\other.exe");
        SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", L"\"M:\\Other CAD\\other.exe\" \"%1\"");
        SetUserValue(kDxfChoice + L"\\UserChoice", L"ProgId", L"OtherCad.Drawing");
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, kDxfChoice.c_str());
        RemoveClassesKey(L"OtherCad.Drawing");
        Registration::TearDown();
    }

    static bool Listed() { return OpenWithEntry(L".dxf\\OpenWithProgids", L"DXFfile"); }
};

// The user chose the found program itself ("Always use this app"), its path
// written in other letter case beyond ASCII's: the same file, so no box.
TEST_F(RegistrationUnderAUserChoice, TheFoundProgramChosenInOtherLetterCaseIsInForce) {
    PrepareTestDrive(L'M');
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\\u00C4rger\\verdal.exe");
    SetClassesDefault(L"Applications\\verdal.exe\\shell\\open\\command", L"\"m:\\\u00E4rger\\verdal.exe\" \"%1\"");
    SetUserValue(kDxfChoice + L"\\UserChoice", L"ProgId", L"Applications\\verdal.exe");
    struct Cleanup {
        ~Cleanup() { RemoveClassesKey(L"Applications\\verdal.exe"); }
    } cleanup;
    RunningApp app;
    FindVerdal(app);

    app.Click(Command2);

    ASSERT_TRUE(app.WaitForClickDone()) << "a box: "
                                        << (app.MessageBox() ? ReadMessageBox(app, app.MessageBox()).text : "");
    EXPECT_EQ(app.MessageBox(), nullptr);
    EXPECT_EQ(ClassesDefault(L".dxf"), L"DXFfile");
}

// The user chose the found program itself, its command spelling the path
// another way: by its short name, with \\?\ in front, without its extension
// (started as verdal.exe): the same file, so no box. A copy elsewhere is
// another program, so the box.
TEST_F(RegistrationUnderAUserChoice, TheFoundProgramChosenUnderAnyOfItsNamesIsInForce) {
    wchar_t shortName[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameW(kProgram, shortName, MAX_PATH), 0u);
    ASSERT_NE(LowerAscii(std::wstring(shortName)), LowerAscii(std::wstring(kProgram)));
    const std::wstring program = kProgram;
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\Copy\\verdal.exe");
    const struct {
        const char* name;
        std::wstring spelled;
        bool box;
    } cases[] = {
        {"by its short name", shortName, false},
        {"with \\\\?\\ in front", L"\\\\?\\" + program, false},
        {"without its extension", program.substr(0, program.size() - 4), false},
        {"a copy elsewhere", L"M:\\Copy\\verdal.exe", true},
    };
    struct Cleanup {
        ~Cleanup() { RemoveClassesKey(L"Applications\\verdal.exe"); }
    } cleanup;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const wchar_t* key : kKeys) RemoveClassesKey(key);
        SetClassesDefault(L"Applications\\verdal.exe\\shell\\open\\command", L"\"" + c.spelled + L"\" \"%1\"");
        SetUserValue(kDxfChoice + L"\\UserChoice", L"ProgId", L"Applications\\verdal.exe");
        RunningApp app;
        FindVerdal(app);

        app.Click(Command2);

        if (c.box) {
            HWND box = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (box = app.MessageBox()) != nullptr; })) << "no box";
            SendMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
            ASSERT_TRUE(app.WaitForClickDone());
        } else {
            ASSERT_TRUE(app.WaitForClickDone())
                << "a box: " << (app.MessageBox() ? ReadMessageBox(app, app.MessageBox()).text : "");
            EXPECT_EQ(app.MessageBox(), nullptr);
        }
        EXPECT_EQ(ClassesDefault(L".dxf"), L"DXFfile");
    }
}

// The major version Windows reports to this process, read as the program reads it.
unsigned WindowsMajorVersion() { return win32::Win32Os(L"").WindowsVersionNumber().major; }

// Windows' own box after a click of はい or いいえ; returns the box that follows, if any.
HWND Answer(RunningApp& app, HWND box, int answer) {
    SendMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
    HWND next = nullptr;
    WaitFor([&] { return (next = app.MessageBox()) != nullptr && next != box; }, 3s);
    return next != box ? next : nullptr;
}

// The box after a registration with the longest outside texts it names (two
// descriptions of 80 characters, the found program under folders of 240
// Japanese characters, the office's policy, the steps) stays within the
// smallest work area of the common laptop screens, at any scale.
TEST(Layout, TheLongestBoxAfterARegistrationFitsTheSmallestCommonWorkArea) {
    DXFSXF_NEEDS_THE_POLICY_KEYS();
    for (const wchar_t* key : kKeys) RemoveClassesKey(key);
    PrepareTestDrive(L'M');
    const std::wstring folder = L"M:\\" + std::wstring(80, L'図') + L"\\" + std::wstring(80, L'面') + L"\\" +
                                std::wstring(80, L'具');
    const std::wstring program = folder + L"\\verdal.exe";
    CopyFixture(L"fixture-long-description.exe", program);
    CopyFixture(L"fixture-long-description.exe", L"M:\\Other CAD\\other.exe");
    SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", L"\"M:\\Other CAD\\other.exe\" \"%1\"");
    RegDeleteTreeW(HKEY_CURRENT_USER, kDxfChoice.c_str());
    SetUserValue(kDxfChoice + L"\\UserChoice", L"ProgId", L"OtherCad.Drawing");
    const std::string listsDxf =
        "<DefaultAssociations><Association Identifier=\".dxf\" ProgId=\"OtherCad.Drawing\" ApplicationName=\"o\" />"
        "</DefaultAssociations>";
    SetDefaultAppsPolicy(kDevicePolicyKey, Base64Of(listsDxf));
    struct Cleanup {
        ~Cleanup() {
            RemoveDefaultAppsPolicies();
            RegDeleteTreeW(HKEY_CURRENT_USER, kDxfChoice.c_str());
            for (const wchar_t* key : {L".dxf", L".sfc", L"DXFfile", L"SXFfile", L"OtherCad.Drawing"})
                RemoveClassesKey(key);
        }
    } cleanup;
    RunningApp app;
    ASSERT_NO_FATAL_FAILURE(FindVerdalOnM(app));

    HWND box = BoxAfterClick(app, Command2);

    ASSERT_NE(box, nullptr) << "no box";
    const auto fits = [&](HWND shown) { ExpectFitsTheSmallestCommonWorkArea(app, shown); };
    fits(box);
    // はい: Settings cannot start under Wine (no ms-settings handler), and the steps come alone.
    HWND steps = Answer(app, box, IDYES);
    if (!steps) GTEST_SKIP() << "Settings started: no box of steps to measure";
    fits(steps);
    SendMessageW(GetDlgItem(steps, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(app.WaitForClickDone());
}

// Gives another window the activation, then the program's, as the user's
// return from Settings does.
void ActivateAnotherWindowThenTheApp(const RunningApp& app) {
    HWND other = CreateWindowExW(0, L"STATIC", L"Settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    for (int pass = 0; pass < 20; ++pass) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    SetForegroundWindow(app.window());
    DestroyWindow(other);
}

// A stand-in for Settings: the ms-settings scheme opens a fixture that writes the URI it received.
constexpr wchar_t kRecorder[] = L"M:\\Settings\\recorder.exe";

class RegistrationWithSettings : public RegistrationUnderAUserChoice {
protected:
    void SetUp() override {
        RegistrationUnderAUserChoice::SetUp();
        CopyFixture(L"fixture-none.exe", kRecorder);
        SetClassesDefault(L"ms-settings", L"URL:ms-settings");
        SetClassesValue(L"ms-settings", L"URL Protocol", L"");
        SetClassesDefault(L"ms-settings\\shell\\open\\command", L"\"" + std::wstring(kRecorder) + L"\" \"%1\"");
    }
    void TearDown() override {
        RemoveClassesKey(L"ms-settings");
        RegistrationUnderAUserChoice::TearDown();
    }
};

TEST_F(RegistrationWithSettings, YesOpensTheDefaultAppsAndTheReturnProbesAgain) {
    if (WindowsMajorVersion() < 10) GTEST_SKIP() << "Settings is for Windows 10 and 11";
    RunningApp app;
    FindVerdal(app);
    HWND box = BoxAfterClick(app, Command2);
    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_EQ(Answer(app, box, IDYES), nullptr) << "no box follows when Settings opens";
    ASSERT_TRUE(app.WaitForClickDone());

    std::optional<std::string> arguments;
    ASSERT_TRUE(WaitFor([&] { return (arguments = ReadFileBytes(std::wstring(kRecorder) + L".args")).has_value(); }))
        << "Settings was not opened";
    const std::vector<std::wstring> argv = SplitCommandLine(ToWide(*arguments));
    ASSERT_EQ(argv.size(), 2u) << *arguments;
    EXPECT_EQ(argv[1], L"ms-settings:defaultapps");
    EXPECT_EQ(app.MessageBox(), nullptr);

    // What the user does in Settings, and the return to the window.
    SetUserValue(kDxfChoice + L"\\UserChoice", L"ProgId", L"DXFfile");
    ActivateAnotherWindowThenTheApp(app);
    EXPECT_TRUE(WaitFor([&] { return LowerAscii(ToWide(app.Text(Label6))) == LowerAscii(kProgram); }, 10s))
        << app.Text(Label6);
    EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(Label6) == kWhitePixel; }, 5s));
    EXPECT_EQ(app.MessageBox(), nullptr);
    EXPECT_EQ(UserValue(kDxfChoice + L"\\UserChoiceLatest", L"ProgId"), std::nullopt)
        << "the user's choice is never written";
}

// Closing the window while the return from Settings is awaited ends the
// program, before and after the window lost the activation.
TEST_F(RegistrationWithSettings, ClosingWhileSettingsIsOpenEndsTheProgram) {
    if (WindowsMajorVersion() < 10) GTEST_SKIP() << "Settings is for Windows 10 and 11";
    for (const bool away : {false, true}) {
        SCOPED_TRACE(away ? "after the window lost the activation" : "at once");
        DeleteFileW(win32::AtAnyLength(std::wstring(kRecorder) + L".args").c_str());
        RunningApp app;
        FindVerdal(app);
        HWND box = BoxAfterClick(app, Command2);
        ASSERT_NE(box, nullptr) << "no box";
        ASSERT_EQ(Answer(app, box, IDYES), nullptr);
        ASSERT_TRUE(app.WaitForClickDone());
        ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(std::wstring(kRecorder) + L".args").has_value(); }))
            << "Settings was not opened";
        if (away) SendMessageW(app.window(), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);

        PostMessageW(app.window(), WM_CLOSE, 0, 0);

        DWORD exitCode = 1;
        ASSERT_TRUE(app.WaitForExit(10s, &exitCode)) << "the program goes on";
        EXPECT_EQ(exitCode, 0u);
        EXPECT_TRUE(GoneSoon(ProbeFolder() + L"\\DXFDUMTEST.DXF"));
    }
}

// Before Windows 10 the Open-with dialog is offered; Wine cannot show it, so
// the steps by hand follow, in that Windows' own words.
TEST_F(RegistrationUnderAUserChoice, OnWindows7TheStepsNameTheControlPanel) {
    if (WindowsMajorVersion() >= 10) GTEST_SKIP() << "runs in the Windows 7 prefix";
    RunningApp app;
    FindVerdal(app);
    HWND box = BoxAfterClick(app, Command2);
    ASSERT_NE(box, nullptr) << "no box";
    const AfterRegistrationSaid said{.verdict = Chosen("other.exe", "M:\\Other CAD\\other.exe", Offer::OpenWithDialog),
                                     .windows = WindowsGeneration::BeforeTen,
                                     .foundName = "dxfsxf test fixture",
                                     .found = ToUtf8(kFound)};
    EXPECT_EQ(ReadMessageBox(app, box).text, NotInForceBox(said));
    HWND steps = Answer(app, box, IDYES);
    ASSERT_NE(steps, nullptr) << "no steps box";
    const MessageBoxContent told = ReadMessageBox(app, steps);
    EXPECT_EQ(told.title, kRegistrationTitle);
    EXPECT_EQ(told.text, ByHandBox(said));
    EXPECT_EQ(told.text.find("既定のアプリ"), std::string::npos);
    SendMessageW(GetDlgItem(steps, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.WaitForClickDone());
    EXPECT_EQ(app.MessageBox(), nullptr);
}

// "Always use this app" on the found program leaves Applications\verdal.exe
// as the user's choice: the registration is in force, and no box says otherwise.
TEST_F(RegistrationUnderAUserChoice, AChoiceOfTheFoundProgramItselfIsInForce) {
    SetClassesDefault(L"Applications\\verdal.exe\\shell\\open\\command", L"\"" + LowerAscii(kProgram) + L"\" \"%1\"");
    SetUserValue(kDxfChoice + L"\\UserChoice", L"ProgId", L"Applications\\verdal.exe");
    RunningApp app;
    FindVerdal(app);

    app.Click(Command2);
    ASSERT_TRUE(app.WaitForClickDone());

    EXPECT_EQ(app.MessageBox(), nullptr) << "a box says the registration is not in force";
    EXPECT_EQ(ClassesDefault(L".dxf"), L"DXFfile");
    RemoveClassesKey(L"Applications\\verdal.exe");
}

// Where the office's policy sets .dxf at each sign-in, the box says so
// before the steps, which last until then; where it lists other types only,
// or is a Group Policy Windows does not apply on this PC (not in a domain),
// it says nothing of it. The association file is a local file of the prefix.
TEST_F(RegistrationUnderAUserChoice, TheBoxSaysWhenTheOfficesPolicySetsTheKind) {
    DXFSXF_NEEDS_THE_POLICY_KEYS();
    const std::wstring file = WindowsDirectory() + L"\\dxfsxf-test-associations.xml";
    struct Cleanup {
        const std::wstring& file;
        ~Cleanup() {
            RemoveDefaultAppsPolicies();
            DeleteFileW(win32::AtAnyLength(file).c_str());
        }
    } cleanup{file};
    const std::string setsIt =
        "\n\nこの PC では、PC の管理者が、サインインのたびに .dxf を開くアプリを設定しています。";
    const struct {
        const char* name;
        const char* listed;  // the extension the file lists
        bool device;         // the device policy; else the Group Policy, naming a share
        bool said;
    } cases[] = {
        {"the device policy lists .dxf", ".dxf", true, true},
        {"the device policy lists .pdf only", ".pdf", true, false},
        {"a Group Policy on a share, not applied outside a domain", ".dxf", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const wchar_t* key : {L".dxf", L"DXFfile"}) RemoveClassesKey(key);
        WriteFileBytes(file, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DefaultAssociations>\r\n"
                                         "  <Association Identifier=\"") +
                                 c.listed +
                                 "\" ProgId=\"OtherCad.Drawing\" ApplicationName=\"Other\" />\r\n"
                                 "</DefaultAssociations>\r\n");
        RemoveDefaultAppsPolicies();
        if (c.device)
            SetDefaultAppsPolicy(kDevicePolicyKey, Base64Of(ReadFileBytes(file).value_or("")));
        else
            SetDefaultAppsPolicy(kGroupPolicyKey, L"\\\\server.invalid\\share\\associations.xml");
        RunningApp app;
        FindVerdal(app);
        MessageBoxContent asked;
        HWND box = RegistrationBox(app, asked);
        ASSERT_NE(box, nullptr) << "no box";
        EXPECT_EQ(asked.text.find(setsIt) != std::string::npos, c.said) << asked.text;
        EXPECT_EQ(asked.text.find("決める設定があります"), std::string::npos) << asked.text;
        SendMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
        ASSERT_TRUE(app.WaitForClickDone());
    }
}

TEST_F(RegistrationUnderAUserChoice, TheBoxNamesTheChoiceAndOffersSettings) {
    if (WindowsMajorVersion() < 10) GTEST_SKIP() << "Settings is for Windows 10 and 11";
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "はい" : "いいえ");
        for (const wchar_t* key : {L".dxf", L"DXFfile"}) RemoveClassesKey(key);
        RunningApp app;
        FindVerdal(app);
        MessageBoxContent asked;
        HWND box = RegistrationBox(app, asked);
        ASSERT_NE(box, nullptr) << "no box";
        const AfterRegistrationSaid said{.verdict = Chosen("other.exe", "M:\\Other CAD\\other.exe"),
                                         .foundName = "dxfsxf test fixture",
                                         .found = ToUtf8(kFound)};
        EXPECT_EQ(asked.text, NotInForceBox(said));
        ASSERT_NE(GetDlgItem(box, IDYES), nullptr);
        ASSERT_NE(GetDlgItem(box, IDNO), nullptr);
        EXPECT_EQ(ClassesDefault(L".dxf"), L"DXFfile") << "written before the box";
        EXPECT_TRUE(Listed());
        SendMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);

        if (answer == IDYES) {
            // Without a handler of ms-settings: the steps by hand.
            HWND steps = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (steps = app.MessageBox()) != nullptr && steps != box; }))
                << "no steps box";
            const MessageBoxContent told = ReadMessageBox(app, steps);
            EXPECT_EQ(told.title, kRegistrationTitle);
            EXPECT_EQ(told.text, ByHandBox(said));
            SendMessageW(GetDlgItem(steps, IDOK), BM_CLICK, 0, 0);
        }
        ASSERT_TRUE(app.WaitForClickDone());
        EXPECT_EQ(app.MessageBox(), nullptr) << "nothing more";
        EXPECT_TRUE(Listed());
        EXPECT_EQ(UserValue(kDxfChoice + L"\\UserChoice", L"ProgId"), L"OtherCad.Drawing")
            << "the user's choice is never written";
    }
}

// HKEY_CLASSES_ROOT\DXFfile left behind as a volatile key refuses the lasting
// subkey of its command: the registration puts everything back, says so, and
// the user's own opener stays in force.
TEST_F(Registration, AWriteRefusedPartwayKeepsTheUsersOpener) {
    CopyFixture(L"fixture-none.exe", L"M:\\UserCAD\\usercad.exe");
    SetClassesDefault(L".dxf", L"UserCAD");
    SetClassesDefault(L"UserCAD\\shell\\open\\command", L"\"M:\\UserCAD\\usercad.exe\" \"%1\"");
    win32::RegKey key;
    ASSERT_EQ(RegCreateKeyExW(TestClasses(), L"DXFfile", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              key.out(), nullptr),
              ERROR_SUCCESS);
    RunningApp app;
    FindVerdal(app);
    MessageBoxContent told;
    HWND box = RegistrationBox(app, told);
    ASSERT_NE(box, nullptr) << "no box";
    // The system's reason goes where the marker is.
    const std::string expected = message::WriteFailed("DXF", "HKEY_CLASSES_ROOT\\DXFfile\\shell\\open\\command",
                                                      "REASON", true, false);
    const std::string head = expected.substr(0, expected.find("REASON")),
                      tail = expected.substr(expected.find("REASON") + 6);
    EXPECT_EQ(told.text.substr(0, head.size()), head) << told.text;
    EXPECT_GT(told.text.size(), head.size() + tail.size()) << "the system's reason is named";
    EXPECT_EQ(told.text.substr(told.text.size() - tail.size()), tail) << told.text;
    EXPECT_EQ(ClassesDefault(L".dxf"), L"UserCAD") << "the box comes after everything is back";
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.WaitForClickDone());

    EXPECT_EQ(ClassesDefault(L".dxf"), L"UserCAD");
    EXPECT_FALSE(OpenWithEntry(L".dxf\\OpenWithProgids", L"DXFfile"));
    EXPECT_FALSE(OpenWithEntry(L".dxf\\OpenWithProgids", L"UserCAD"));
    EXPECT_EQ(ClassesDefault(L"DXFfile\\shell\\open\\command"), std::nullopt);
    EXPECT_EQ(LowerAscii(ToWide(app.Text(Label6))), LowerAscii(L"M:\\UserCAD\\usercad.exe")) << "still in force";
    EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(Label6) == kWhitePixel; }, 5s));
    EXPECT_EQ(app.MessageBox(), nullptr);
    RemoveClassesKey(L"UserCAD");
}

// A % in the found path would be expanded by the shell: refused, nothing written.
TEST_F(Registration, AFoundPathWithAPercentSignIsRefused) {
    PrepareTestDrive(L'M');
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\50%off\\verdal.exe");
    RunningApp app;
    FindVerdal(app);
    MessageBoxContent told;
    HWND box = RegistrationBox(app, told);
    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_EQ(told.text, message::PercentInPath("m:\\50%off\\verdal.exe"));
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.WaitForClickDone());
    for (const wchar_t* key : {L".dxf", L"DXFfile\\shell\\open\\command"}) EXPECT_EQ(ClassesDefault(key), std::nullopt);
}

TEST_F(Registration, ClosingTheWindowEndsTheProgramAndWritesNothing) {
    RunningApp app;
    FindVerdal(app);
    PostMessageW(app.window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.WaitForExit(10s));
    for (const wchar_t* key : {L".dxf", L".sfc"}) EXPECT_EQ(ClassesDefault(key), std::nullopt);
}

}  // namespace
}  // namespace dxfsxf::test
