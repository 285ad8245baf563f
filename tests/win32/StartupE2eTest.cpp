// dxfsxf.exe started as a user starts it, read back from its real window.
#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app/Captions.h"
#include "platform/TextUnits.h"
#include "platform/Twips.h"
#include "platform/win32/AnyLength.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"
#include "tests/win32/AppDriver.h"
#include "ui/ControlTable.h"
#include "ui/win32/AccessibleNames.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using namespace std::chrono_literals;
using win32::ToUtf8;
using win32::ToWide;

constexpr ControlId kResultLabels[] = {Label4, Label1, Label6, Label7};

// The window shows its control table (whose values ControlTableTest holds to
// the design): a control named for a failure.
std::string NameOf(const ControlRow& row) {
    return "control " + std::to_string(DialogItemId(row.id)) + " \"" + std::string(row.caption) + "\"";
}

// Every kind's associations as the user's machine might have them: DXF opens
// in another CAD program, SFC in nothing.
class StartUp : public testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* key : {L".dxf", L"DXFfile", L".sfc", L"SXFfile", L"OtherCad.Drawing"})
            RemoveClassesKey(key);
        // A run that failed half-way may have left probe files, or a folder
        // of their name, which the program would keep as the user's.
        for (const wchar_t* probe : {L"\\DXFDUMTEST.DXF", L"\\DXFDUMTEST.SFC"}) {
            DeleteFileW(win32::AtAnyLength(ProbeFolder() + probe).c_str());
            RemoveDirectoryW(win32::AtAnyLength(ProbeFolder() + probe).c_str());
        }
        PrepareTestDrive(L'M');
        CopyFixture(L"fixture-none.exe", L"M:\\Other CAD\\other.exe");
        SetClassesDefault(L".dxf", L"OtherCad.Drawing");
        SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", L"\"M:\\Other CAD\\other.exe\" \"%1\"");
    }
    void TearDown() override {
        for (const wchar_t* key : {L".dxf", L"OtherCad.Drawing"}) RemoveClassesKey(key);
    }
};

// Wine's FindExecutableW overruns its stack on a command whose program path,
// quoted and with its NUL, does not fit its 260 characters (258 or more,
// measured after expansion): such a command of another program's must
// neither stop the start nor leave the probe file behind. No such program
// is there, and the field says so.
TEST_F(StartUp, AnotherProgramsLongOpenCommandNeverStopsAStart) {
    std::wstring deep = L"M:\\Other CAD";
    while (deep.size() < 300) deep += L"\\" + std::wstring(40, L'x');
    wchar_t programFiles[MAX_PATH] = {};
    ExpandEnvironmentStringsW(L"%ProgramFiles%", programFiles, MAX_PATH);
    const struct {
        std::wstring written;  // the program path as the command holds it
        DWORD type;
        std::wstring shown;
    } cases[] = {
        {L"C:\\" + std::wstring(251, L'x') + L".exe", REG_SZ, L"C:\\" + std::wstring(251, L'x') + L".exe"},
        {L"%ProgramFiles%\\" + std::wstring(238, L'x') + L".exe", REG_EXPAND_SZ,
         std::wstring(programFiles) + L"\\" + std::wstring(238, L'x') + L".exe"},
        {deep + L"\\other.exe", REG_SZ, deep + L"\\other.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.size());
        const std::wstring command = L"\"" + c.written + L"\" \"%1\"";
        ASSERT_EQ(RegSetKeyValueW(TestClasses(), L"OtherCad.Drawing\\shell\\open\\command", nullptr, c.type,
                                  command.c_str(), static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);

        RunningApp app;

        ASSERT_NE(app.window(), nullptr) << "the program did not start";
        EXPECT_EQ(LowerAscii(ToWide(app.Text(Label6))), LowerAscii(ToWide(kMissingProgramShown) + c.shown));
        EXPECT_TRUE(app.Running());
        EXPECT_TRUE(GoneSoon(ProbeFolder() + L"\\DXFDUMTEST.DXF"));
    }
}

// Nor does Wine's FindExecutableW return from a command whose program opens a
// quote and never closes it (every start died of it, or ended with no window).
TEST_F(StartUp, AnotherProgramsCommandWithAQuoteLeftOpenNeverStopsAStart) {
    const struct {
        std::wstring command;
        std::string shown;
    } cases[] = {
        {L"\"M:\\Other CAD\\other.exe %1", std::string(kBrokenCommandShown)},
        {L"\"a", std::string(kBrokenCommandShown)},
        {L"\"", std::string(kBrokenCommandShown)},
        {L"\"C:\\nothere\\x.exe", std::string(kMissingProgramShown) + "c:\\nothere\\x.exe"},
        {L"\"M:\\Other CAD\\other.exe", "m:\\other cad\\other.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.command));
        SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", c.command);

        RunningApp app;

        ASSERT_NE(app.window(), nullptr) << "the program did not start";
        EXPECT_EQ(LowerAscii(app.Text(Label6)), c.shown);
        EXPECT_TRUE(app.Running());
        EXPECT_TRUE(GoneSoon(ProbeFolder() + L"\\DXFDUMTEST.DXF"));
    }
}

// What the shell reads, not what a first glance reads: the verb the shell key
// lists (Wine's FindExecutable reads open's alone), a program in a variable
// (as REG_SZ too: Wine expands any command), and commands whose answer is no
// program (the document, a tab first, a folder). Each start shows the window,
// and the field names a program only where one is there.
TEST_F(StartUp, EveryCommandTheShellMayReadGivesATrueField) {
    const std::string broken = std::string(kBrokenCommandShown);
    const std::string other = "m:\\other cad\\other.exe";
    const std::wstring sound = L"\"M:\\Other CAD\\other.exe\" \"%1\"";
    SetEnvironmentVariableW(L"DXFSXFQUOTE", L"\"");
    SetEnvironmentVariableW(L"DXFSXFOPEN", L"\"a");
    SetEnvironmentVariableW(L"DXFSXFPROG", L"\"M:\\Other CAD\\other.exe");
    SetEnvironmentVariableW(L"DXFSXFHOME", L"\"M:\\Other CAD\"");
    SetEnvironmentVariableW(L"DXFSXFEMPTY", L"");
    const struct {
        const char* name;
        std::wstring open;  // open's command
        DWORD type;
        const wchar_t* list;  // the shell key's verbs, edit's command sound; nullptr: none
        std::string shown;
    } cases[] = {
        {"open listed first, its quote open", L"\"a", REG_SZ, L"open,edit", broken},
        {"open listed first, a quote alone", L"\"", REG_SZ, L"open,edit", broken},
        {"open listed first, a missing program's quote open", L"\"D:\\nothere\\x.exe", REG_SZ, L"open,edit",
         std::string(kMissingProgramShown) + "d:\\nothere\\x.exe"},
        {"open listed first, a quote and 250 letters", L"\"" + std::wstring(250, L'a'), REG_SZ, L"open,edit", broken},
        {"open listed first, the program's quote open", L"\"M:\\Other CAD\\other.exe %1", REG_SZ, L"open,edit", broken},
        {"edit listed, open's quote open", L"\"a", REG_SZ, L"edit", other},
        {"a variable holding a quote and a letter", L"%DXFSXFOPEN% %1", REG_EXPAND_SZ, nullptr, broken},
        {"the same as REG_SZ", L"%DXFSXFOPEN% %1", REG_SZ, nullptr, broken},
        {"a variable holding the program, its quote open", L"%DXFSXFPROG% %1", REG_EXPAND_SZ, nullptr, broken},
        {"a variable holding the quote", L"%DXFSXFQUOTE%M:\\Other CAD\\other.exe %1", REG_SZ, nullptr, broken},
        {"a quote around the whole", L"\"M:\\Other CAD\\other.exe %1\"", REG_SZ, nullptr, broken},
        {"the document as the program", L"%1", REG_SZ, nullptr, broken},
        {"the document, then all arguments", L"\"%1\" %*", REG_SZ, nullptr, broken},
        {"all arguments as the program", L"%* x", REG_SZ, nullptr, broken},
        {"a tab first", L"\t\"M:\\Other CAD\\other.exe\" %1", REG_SZ, nullptr, other},
        {"an unset variable as the folder", L"%DXFSXFNOTSET%\\cad.exe %1", REG_EXPAND_SZ, nullptr, broken},
        {"an empty variable as the program", L"%DXFSXFEMPTY% %1", REG_EXPAND_SZ, nullptr, broken},
        {"a quoted blank", L"\" \"", REG_SZ, nullptr, broken},
        {"a variable holding a quoted folder", L"%DXFSXFHOME%\\other.exe \"%1\"", REG_SZ, nullptr, broken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveClassesKey(L"OtherCad.Drawing");
        ASSERT_EQ(RegSetKeyValueW(TestClasses(), L"OtherCad.Drawing\\shell\\open\\command", nullptr, c.type,
                                  c.open.c_str(), static_cast<DWORD>((c.open.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        if (c.list) {
            SetClassesDefault(L"OtherCad.Drawing\\shell", c.list);
            SetClassesDefault(L"OtherCad.Drawing\\shell\\edit\\command", sound);
        }

        RunningApp app;

        ASSERT_NE(app.window(), nullptr) << "the program did not start";
        EXPECT_EQ(LowerAscii(app.Text(Label6)), c.shown);
        EXPECT_TRUE(app.Running());
        EXPECT_TRUE(GoneSoon(ProbeFolder() + L"\\DXFDUMTEST.DXF"));
    }
    for (const wchar_t* name : {L"DXFSXFQUOTE", L"DXFSXFOPEN", L"DXFSXFPROG", L"DXFSXFHOME", L"DXFSXFEMPTY"})
        SetEnvironmentVariableW(name, nullptr);
}

// Commands no one here wrote that Wine's FindExecutable rewrites past its
// buffers, each of which ended every start before the window showed: a
// lone '%' before the closing quote, placeholders expanded inside the
// program, a class reached through a second extension, and no class at
// all beside a long win.ini entry. Each start shows the window, and the
// field never names the probe file.
TEST_F(StartUp, NoCommandOfAnotherProgramsEndsAStart) {
    const std::string broken = std::string(kBrokenCommandShown);
    const std::string silent = std::string(kShellSilentShown);
    const std::wstring deep = L"D:\\" + std::wstring(240, L'x');
    SetEnvironmentVariableW(L"DXFSXFLONG", std::wstring(240, L'y').c_str());
    const auto eleven = [](const wchar_t* placeholder) {
        std::wstring program = L"\"D:\\";
        for (int i = 0; i < 11; ++i) program += placeholder;
        return program + L"\" x";
    };
    const struct {
        const char* name;
        std::wstring command;            // OtherCad.Drawing's open command; empty: none
        const wchar_t* dotted;           // .dxf names this class, whose command it is; nullptr: OtherCad.Drawing
        std::wstring winIni;             // win.ini's entry for dxf, with no .dxf class at all; empty: none
        std::vector<std::string> shown;  // what the field may show
    } cases[] = {
        {"a lone % before the quote, then an argument", L"\"D:\\FuzzTools\\cad%\" x", nullptr, {}, {broken}},
        {"a lone % after the extension", L"\"D:\\FuzzTools\\cad.exe%\"", nullptr, {}, {broken}},
        {"a lone % in a folder with a blank", L"\"D:\\Fuzz Tools\\100%\" /open", nullptr, {}, {broken}},
        {"%1 eleven times in the program", eleven(L"%1"), nullptr, {}, {broken}},
        {"%2 eleven times in the program", eleven(L"%2"), nullptr, {}, {broken}},
        {"%L eleven times in the program", eleven(L"%L"), nullptr, {}, {broken}},
        {"%1 after 240 characters", L"\"" + deep + L"\\%1\" \"%1\"", nullptr, {}, {broken}},
        {"a variable of 240 characters, then %1", L"\"%DXFSXFLONG%%1\" x", nullptr, {}, {broken}},
        {"a dotted class with a lone %", L"\"D:\\FuzzTools\\cad%\" x", L".fzx", {}, {broken}},
        {"a dotted class with %1 eleven times", eleven(L"%1"), L".fzx", {}, {broken}},
        {"a dotted class with a sound command",
         L"\"M:\\Other CAD\\other.exe\" \"%1\"",
         L".fzx",
         {},
         {"m:\\other cad\\other.exe"}},
        {"win.ini's entry of 600 characters",
         {},
         nullptr,
         L"M:\\" + std::wstring(585, L'x') + L".exe ^.dxf",
         {silent, ""}},
        {"win.ini's entry of 1,000 characters", {}, nullptr, std::wstring(1000, L'x'), {silent, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const wchar_t* key : {L".dxf", L"OtherCad.Drawing", L".fzx"}) RemoveClassesKey(key);
        if (!c.winIni.empty()) {
            ASSERT_TRUE(WriteProfileStringW(L"extensions", L"dxf", c.winIni.c_str()));
        } else {
            const std::wstring progId = c.dotted ? c.dotted : L"OtherCad.Drawing";
            SetClassesDefault(L".dxf", progId);
            SetClassesDefault(progId + L"\\shell\\open\\command", c.command);
        }

        RunningApp app;

        ASSERT_NE(app.window(), nullptr) << "the program did not start";
        EXPECT_TRUE(app.Running());
        const std::string shown = LowerAscii(app.Text(Label6));
        EXPECT_NE(std::find(c.shown.begin(), c.shown.end(), shown), c.shown.end()) << shown;
        EXPECT_EQ(shown.find("dxfdumtest"), std::string::npos) << "the field names the probe file";
        EXPECT_TRUE(GoneSoon(ProbeFolder() + L"\\DXFDUMTEST.DXF"));
        WriteProfileStringW(L"extensions", L"dxf", nullptr);
    }
    RemoveClassesKey(L".fzx");
    SetEnvironmentVariableW(L"DXFSXFLONG", nullptr);
}

// Outside text costs the window nothing however long: a command naming a
// missing program followed by up to 100,000 combining marks, a chain of
// joined emoji, 30,000 letters or 15,000 Japanese characters. The window
// answers within 250 ms once it shows, and while its field repaints.
TEST_F(StartUp, OutsideTextOfAnyLengthCostsTheWindowNothing) {
    const auto repeated = [](const std::wstring& piece, std::size_t times) {
        std::wstring text;
        for (std::size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    const struct {
        const char* name;
        std::wstring program;
    } cases[] = {
        {"1,000 marks", L"D:\\a" + repeated(L"\u0301", 1000)},
        {"10,000 marks", L"D:\\a" + repeated(L"\u0301", 10000)},
        {"100,000 marks", L"D:\\a" + repeated(L"\u0301", 100000)},
        {"10,000 joined emoji", L"D:\\" + repeated(L"\U0001F468\u200D", 10000) + L"x.exe"},
        {"30,000 letters", L"D:\\" + std::wstring(30000, L'x') + L".exe"},
        {"15,000 Japanese characters", L"D:\\" + repeated(L"設", 15000) + L".exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", L"\"" + c.program + L"\" \"%1\"");

        RunningApp app;

        ASSERT_NE(app.window(), nullptr) << "the program did not start";
        const auto first = app.AnswerTime(10s);
        ASSERT_TRUE(first.has_value());
        EXPECT_LT(*first, 250ms) << "at start";
        EXPECT_TRUE(app.Text(Label6).starts_with(std::string(kMissingProgramShown) + "D:\\"))
            << app.Text(Label6).substr(0, 80);
        for (int repaint = 0; repaint < 3; ++repaint) {
            InvalidateRect(app.Item(Label6), nullptr, TRUE);
            std::this_thread::sleep_for(20ms);
            const auto time = app.AnswerTime(10s);
            ASSERT_TRUE(time.has_value());
            EXPECT_LT(*time, 250ms) << "repaint " << repaint;
        }
    }
}

// A command that is not text names no program (the shell would show its
// bytes as characters), and an extension's key that may not be read says so.
TEST_F(StartUp, ACommandThatIsNoTextOrAKeyThatCannotBeReadIsNoProgram) {
    {
        SCOPED_TRACE("a REG_DWORD command");
        const DWORD number = 0x41414141;
        ASSERT_EQ(RegSetKeyValueW(TestClasses(), L"OtherCad.Drawing\\shell\\open\\command", nullptr, REG_DWORD, &number,
                                  sizeof number),
                  ERROR_SUCCESS);
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        EXPECT_EQ(app.Text(Label6), "");
    }
    {
        SCOPED_TRACE(".dxf may not be read");
        SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", L"\"M:\\Other CAD\\other.exe\" \"%1\"");
        const UnreadableClassesKey unreadable(L".dxf");
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        EXPECT_EQ(app.Text(Label6), std::string(kUnreadableShown));
    }
}

// FindExecutable cuts an unquoted command at its first blank and names
// nothing for long arguments; the field names the program the shell starts.
TEST_F(StartUp, AnUnquotedCommandShowsTheProgramTheShellStarts) {
    const struct {
        const char* name;
        std::wstring command;
    } cases[] = {
        {"blanks in the path", L"M:\\Other CAD\\other.exe %1"},
        {"long arguments", L"M:\\Other CAD\\other.exe /a " + std::wstring(1000, L'a') + L" %1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", c.command);
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        EXPECT_EQ(LowerAscii(app.Text(Label6)), "m:\\other cad\\other.exe");
    }
}

// A folder that bears the probe's name: the probe goes to the temporary
// folder, the field names the program, and the folder stays.
TEST_F(StartUp, AFolderOfTheProbesNameLeavesTheAnswerRight) {
    DXFSXF_NEEDS(MayWriteTheWindowsFolder(), "the probe goes to the Windows folder only where this user may write it");
    const std::wstring folder = ProbeFolder() + L"\\DXFDUMTEST.DXF";
    ASSERT_TRUE(CreateDirectoryW(win32::AtAnyLength(folder).c_str(), nullptr));
    {
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        EXPECT_EQ(app.Text(Label6), "M:\\Other CAD\\other.exe");
    }
    EXPECT_TRUE(GetFileAttributesW(win32::AtAnyLength(folder).c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(RemoveDirectoryW(win32::AtAnyLength(folder).c_str())) << "the folder was not left as it was";
}

// In high contrast the result fields take the user's colours: the button
// face for grey, the window colour for white; back to the fixed ones after.
TEST_F(StartUp, HighContrastUsesTheSystemsColors) {
    HIGHCONTRASTW before{};
    before.cbSize = sizeof before;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof before, &before, 0));
    const auto setHighContrast = [](bool on) {
        HIGHCONTRASTW contrast{};
        contrast.cbSize = sizeof contrast;
        contrast.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
        return SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast, SPIF_SENDCHANGE) != FALSE;
    };
    const auto pixelOf = [](int index) {
        const COLORREF color = GetSysColor(index);
        return Pixel{GetRValue(color), GetGValue(color), GetBValue(color)};
    };
    ASSERT_NE(pixelOf(COLOR_BTNFACE), kGreyPixel) << "the test needs a button face other than grey";
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return app.BackgroundPixel(Label6) == kGreyPixel; }, 5s));

    if (!setHighContrast(true)) {
        // A known difference: Wine 8 cannot switch high contrast. Windows
        // switches it for any program (SPI_SETHIGHCONTRAST:
        // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-systemparametersinfow).
        EXPECT_TRUE(UnderWine()) << "Windows refused to switch high contrast";
        return;
    }
    EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(Label6) == pixelOf(COLOR_BTNFACE); }, 5s));
    ASSERT_TRUE(setHighContrast(false));
    EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(Label6) == kGreyPixel; }, 5s))
        << "normal mode changes nothing";
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof before, &before, SPIF_SENDCHANGE);
}

// A program that dies holding its probe file leaves nothing behind: the
// system removes the file with the process.
TEST(ProbeCreation, GoesWithAProgramThatDies) {
    PrepareTestDrive(L'M');
    const std::wstring probe = L"M:\\DXFDUMTEST.DXF";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + BinFolder() + L"\\probe_holder.exe\" \"" + probe + L"\"";
    ASSERT_TRUE(
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    EXPECT_TRUE(WaitFor([&] { return FileExists(probe + L".held"); }, 10s)) << "the probe file was not made";
    EXPECT_TRUE(FileExists(probe));

    const win32::ProcessHandles holder(process);
    TerminateProcess(holder.process.get(), 1);
    WaitForSingleObject(holder.process.get(), 10000);

    EXPECT_TRUE(WaitFor([&] { return !FileExists(probe); }, 5s)) << "the probe file outlived the program";
}

// The list shows every drive by its letter at once, and its label (as
// GetVolumeInformationW gives it here) once the window shows: a label read
// may wait on a drive. The choice stays. (Wine 8 gives the test's drives no
// label, so there they stay letters.)
TEST_F(StartUp, TheDriveListTakesItsLabelsOnceTheWindowShows) {
    std::vector<std::string> expected;
    wchar_t roots[26 * 4 + 1] = {};
    GetLogicalDriveStringsW(ARRAYSIZE(roots), roots);
    for (const wchar_t* root = roots; *root; root += wcslen(root) + 1) {
        std::string entry{static_cast<char>(root[0] | 0x20), ':'};
        wchar_t label[MAX_PATH + 1] = {};
        if (GetDriveTypeW(root) != DRIVE_REMOTE &&
            GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) && label[0])
            entry += " [" + ToUtf8(label) + "]";
        if (GetDriveTypeW(root) != DRIVE_REMOTE) expected.push_back(entry);
    }
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    const std::string windowsDrive = ToUtf8(std::wstring{wchar_t(WindowsDirectory()[0] | 0x20), L':'});
    const auto shown = [&] {
        std::vector<std::string> local;
        for (const std::string& entry : app.DriveEntries())
            if (entry.find('\\') == std::string::npos) local.push_back(entry);  // a share's name: its own case
        return local;
    };
    EXPECT_TRUE(WaitFor([&] { return shown() == expected; }, 5s)) << [&] {
        std::string all;
        for (const auto& entry : app.DriveEntries()) all += entry + " | ";
        return all;
    }();
    EXPECT_EQ(app.DriveEntry().substr(0, 2), windowsDrive) << "the drive chosen at start stays chosen";
}

TEST_F(StartUp, ShowsTheWindowAsDesigned) {
    RunningApp app;
    ASSERT_NE(app.window(), nullptr) << "no window appeared";
    const unsigned dpi = ScreenDpi();

    wchar_t caption[256] = {};
    GetWindowTextW(app.window(), caption, 256);
    EXPECT_EQ(ToUtf8(caption), kWindowCaption);

    RECT client{};
    GetClientRect(app.window(), &client);
    EXPECT_EQ(client.right, TwipsToPixels(kClientWidth, dpi));
    EXPECT_EQ(client.bottom, TwipsToPixels(kClientHeight, dpi));

    RECT outer{};
    GetWindowRect(app.window(), &outer);
    EXPECT_NEAR(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2, 1);
    EXPECT_NEAR(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2, 1);

    for (const ControlRow& control : kControlTable) {
        SCOPED_TRACE(NameOf(control));
        const TwipRect twips = ClientRect(control);
        const RECT rect = app.ClientRectOf(control.id);
        EXPECT_EQ(rect.left, TwipsToPixels(twips.left, dpi));
        EXPECT_EQ(rect.top, TwipsToPixels(twips.top, dpi));
        if (control.kind == ControlKind::Frame || control.kind == ControlKind::Button ||
            control.kind == ControlKind::ResultLabel) {
            EXPECT_EQ(rect.right, TwipsToPixels(twips.left + twips.width, dpi));
            EXPECT_EQ(rect.bottom, TwipsToPixels(twips.top + twips.height, dpi));
        }
        if (control.kind != ControlKind::DriveList && control.kind != ControlKind::ResultLabel) {
            EXPECT_EQ(app.Text(control.id), control.caption);
        }
        if (control.container) {
            // Inside its frame on the screen too.
            const RECT frame = app.ClientRectOf(*control.container);
            EXPECT_TRUE(rect.left >= frame.left && rect.top >= frame.top && rect.left < frame.right &&
                        rect.top < frame.bottom);
        }
    }

    EXPECT_TRUE(app.Enabled(Command1));
    EXPECT_FALSE(app.Enabled(Command2));
    EXPECT_FALSE(app.Enabled(Command3));
    EXPECT_TRUE(app.Enabled(Command4));
    EXPECT_TRUE(app.Checked(Option1_0));
    EXPECT_FALSE(app.Checked(Option1_1));

    const std::wstring windows = WindowsDirectory();
    EXPECT_EQ(app.DriveEntry().substr(0, 2), ToUtf8(std::wstring{wchar_t(windows[0] | 0x20), L':'}));
    EXPECT_EQ(app.Text(Label4), "");
    EXPECT_EQ(app.Text(Label1), "");
    EXPECT_EQ(app.Text(Label6), "M:\\Other CAD\\other.exe");
    EXPECT_EQ(app.Text(Label7), "") << "nothing opens SFC files";
    for (ControlId label : kResultLabels) {
        EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(label) == kGreyPixel; }, 5s))
            << NameOf(RowOf(label)) << " is not grey";
    }
    EXPECT_EQ(app.Focused(), app.Item(Command4));

    EXPECT_TRUE(GoneSoon(windows + L"\\DXFDUMTEST.DXF"));
    EXPECT_TRUE(GoneSoon(windows + L"\\DXFDUMTEST.SFC"));
}

// What a screen reader reads for a control, through the accessibility Windows gives every window.
std::string AccessibleNameOf(HWND control) {
    win32::ComPtr<IAccessible> accessible;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(accessible.out()))))
        return "(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (FAILED(accessible->get_accName(self, &name)) || !name) return "(no name)";
    const std::string text = ToUtf8(name);
    SysFreeString(name);
    return text;
}

// Whether this Windows keeps a name given to a window of this process.
bool KeepsGivenNames() {
    HWND button = CreateWindowExW(0, L"BUTTON", L"実行", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    win32::AccessibleNames names;
    names.Give(button, L"named");
    const bool kept = AccessibleNameOf(button) == "named";
    names.ClearAll();
    DestroyWindow(button);
    return kept;
}

// Both buttons show "実行"; a screen reader reads which kind each registers.
TEST_F(StartUp, AScreenReaderTellsTheTwoRunButtonsApart) {
    const win32::ComScope com(COINIT_APARTMENTTHREADED);
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    if (!KeepsGivenNames()) {
        // A known difference: Wine's oleacc keeps no names (SetHwndPropStr is not
        // implemented). Windows' keeps them for the window's life
        // (https://learn.microsoft.com/windows/win32/api/oleacc/nf-oleacc-iaccpropservices-sethwndpropstr).
        EXPECT_TRUE(UnderWine()) << "Windows kept no name given to a button";
        EXPECT_EQ(AccessibleNameOf(app.Item(Command2)), kRunCaption) << "read by its caption, as before";
        return;
    }
    EXPECT_TRUE(WaitFor([&] { return AccessibleNameOf(app.Item(Command2)) == AccessibleName(RowOf(Command2)); }, 5s))
        << AccessibleNameOf(app.Item(Command2));
    EXPECT_EQ(AccessibleNameOf(app.Item(Command3)), AccessibleName(RowOf(Command3)));
    EXPECT_EQ(AccessibleNameOf(app.Item(Command1)), kSearchCaption);
    EXPECT_EQ(AccessibleNameOf(app.Item(Command4)), RowOf(Command4).caption);
}

TEST_F(StartUp, KeepsAUsersFileThatBoreTheProbesName) {
    DXFSXF_NEEDS(MayWriteTheWindowsFolder(), "the probe goes to the Windows folder only where this user may write it");
    const std::wstring users = ProbeFolder() + L"\\DXFDUMTEST.DXF";
    WriteFileBytes(users, "0\r\nSECTION\r\n");
    {
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        EXPECT_EQ(app.Text(Label6), "M:\\Other CAD\\other.exe");
    }
    EXPECT_EQ(ReadFileBytes(users), "0\r\nSECTION\r\n");
    DeleteFileW(win32::AtAnyLength(users).c_str());
}

TEST_F(StartUp, SecondCopyEndsWithoutAWindowAndShowsTheFirst) {
    RunningApp first;
    ASSERT_NE(first.window(), nullptr);
    ShowWindow(first.window(), SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(first.window()) != FALSE; }, 5s));

    RunningApp second;
    DWORD exitCode = 1;
    ASSERT_TRUE(second.WaitForExit(20s, &exitCode)) << "the second copy keeps running";
    EXPECT_EQ(second.window(), nullptr) << "the second copy showed a window";
    EXPECT_EQ(exitCode, 0u);

    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(IsWindowVisible(first.window()));
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(first.window()); }, 5s)) << "the first copy stays minimised";
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == first.window(); }, 5s)) << "not in front";
    EXPECT_EQ(first.Text(Label6), "M:\\Other CAD\\other.exe");
}

// Captions measured in the UI font at the window's DPI against the controls' real sizes.
TEST(Layout, EveryCaptionIsFullyVisibleAndNoControlHidesAnother) {
    for (const wchar_t* key : {L".dxf", L".sfc"}) RemoveClassesKey(key);
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    const unsigned dpi = ScreenDpi();
    RecordProperty("dpi", static_cast<int>(dpi));

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    const win32::GdiObject<HFONT> fontOwned(CreateFontIndirectW(&metrics.lfMessageFont));
    const win32::GdiObject<HFONT> captionFontOwned(CreateFontIndirectW(&metrics.lfCaptionFont));
    const HFONT font = fontOwned.get(), captionFont = captionFontOwned.get();
    const win32::WindowDc screen(nullptr);
    const auto extent = [dc = screen.get()](HFONT with, const std::string& text) {
        const win32::Selected selected(dc, with);
        const std::wstring wide = ToWide(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size;
    };
    const int scale = static_cast<int>(dpi);
    for (const ControlRow& control : kControlTable) {
        if (control.caption.empty()) continue;
        SCOPED_TRACE(NameOf(control));
        const RECT rect = app.ClientRectOf(control.id);
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        const SIZE text = extent(font, std::string(control.caption));
        int chrome = 0;  // what the control draws beside its caption
        switch (control.kind) {
            case ControlKind::Button: chrome = MulDiv(6, scale, 96); break;
            case ControlKind::Option:
                chrome = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + MulDiv(4, scale, 96);
                break;
            case ControlKind::Frame: chrome = MulDiv(16, scale, 96); break;
            default: break;
        }
        EXPECT_LE(text.cx + chrome, width);
        EXPECT_LE(text.cy, height);
    }
    RECT outer{};
    GetWindowRect(app.window(), &outer);
    const int titleRoom = (outer.right - outer.left) - GetSystemMetricsForDpi(SM_CXSMICON, dpi) -
                          3 * GetSystemMetricsForDpi(SM_CXSIZE, dpi);
    EXPECT_LE(extent(captionFont, std::string(kWindowCaption)).cx, titleRoom);

    // The table itself lets some neighbours touch by a pixel; more would hide a part of one.
    const int sliver = MulDiv(2, scale, 96);
    for (const ControlRow& a : kControlTable) {
        for (const ControlRow& b : kControlTable) {
            if (a.id >= b.id || a.kind == ControlKind::Frame || b.kind == ControlKind::Frame) continue;
            const RECT ra = app.ClientRectOf(a.id), rb = app.ClientRectOf(b.id);
            const long across = std::min(ra.right, rb.right) - std::max(ra.left, rb.left);
            const long down = std::min(ra.bottom, rb.bottom) - std::max(ra.top, rb.top);
            EXPECT_FALSE(across > sliver && down > sliver) << NameOf(a) << " covers " << NameOf(b);
        }
    }
}

// A frame painted over the controls it holds would hide them; Tab must walk
// the controls that take the focus in the designed tab order.
TEST(Layout, FramesLieBelowTheirControlsAndTabFollowsTheTable) {
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    std::vector<HWND> stacking;
    for (HWND child = GetWindow(app.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        stacking.push_back(child);
    const auto depth = [&](ControlId id) {
        return std::find(stacking.begin(), stacking.end(), app.Item(id)) - stacking.begin();
    };
    for (const ControlRow& control : kControlTable) {
        if (control.container) {
            EXPECT_LT(depth(control.id), depth(*control.container)) << NameOf(control) << " lies below its frame";
        }
    }

    // Focus goes to the enabled buttons, the drive list and the selected option, in tab index order.
    std::vector<const ControlRow*> byTab;
    for (const ControlRow& control : kControlTable) byTab.push_back(&control);
    std::sort(byTab.begin(), byTab.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
    std::vector<int> expected, walked;
    for (const ControlRow* control : byTab) {
        const bool takesFocus = (control->kind == ControlKind::Button && app.Enabled(control->id)) ||
                                control->kind == ControlKind::DriveList ||
                                (control->kind == ControlKind::Option && app.Checked(control->id));
        if (takesFocus) expected.push_back(GetDlgCtrlID(app.Item(control->id)));
    }
    ASSERT_EQ(expected.size(), 4u) << "終了, the drive list, 検索 and the selected option";
    HWND first = app.Item(ControlId::Command4);
    HWND item = first;
    do {
        walked.push_back(GetDlgCtrlID(item));
        item = GetNextDlgTabItem(app.window(), item, FALSE);
    } while (item && item != first && walked.size() <= expected.size());
    std::rotate(walked.begin(), std::find(walked.begin(), walked.end(), expected.front()), walked.end());
    EXPECT_EQ(walked, expected);
}

}  // namespace
}  // namespace dxfsxf::test

namespace dxfsxf::test {
namespace {

std::wstring VersionString(const std::vector<unsigned char>& resource, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    if (!VerQueryValueW(resource.data(), path.c_str(), &value, &length)) return {};
    return static_cast<const wchar_t*>(value);
}

// What a user downloads: the exe alone, telling Explorer what it is.
// As built, and as a maintainer's signature leaves it (bin\signed, made by the release.sign test).
TEST(Release, ExeRunsAloneAndCarriesItsVersion) {
    for (const std::wstring built : {L"dxfsxf.exe", L"signed\\dxfsxf.exe"}) {
        SCOPED_TRACE(ToUtf8(built));
        DXFSXF_NEEDS(FileExists(BinFolder() + L"\\" + built),
                     "not built: the signed copy is made on Debian, by the release.sign test");
        PrepareTestDrive(L'M');
        const std::wstring exe = L"M:\\ダウンロード\\dxfsxf.exe";
        CopyFixture(built, exe);
        {
            RunningApp app(exe);
            EXPECT_NE(app.window(), nullptr) << "does not start without other files";
        }
        // Its manifest (common controls 6, the DPI awareness, the Windows versions it knows) is there.
        {
            const win32::Module image(
                LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
            ASSERT_TRUE(image);
            EXPECT_NE(FindResourceW(image.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)), nullptr) << "no manifest";
        }

        DWORD ignored = 0;
        std::vector<unsigned char> resource(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
        ASSERT_FALSE(resource.empty());
        ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(resource.size()), resource.data()));
        EXPECT_EQ(ToUtf8(VersionString(resource, L"ProductName")), "dxfsxf");
        EXPECT_EQ(ToUtf8(VersionString(resource, L"FileVersion")), DXFSXF_VERSION);
        EXPECT_EQ(ToUtf8(VersionString(resource, L"FileDescription")), "DXF・SFC ファイルの関連付けツール");
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT size = 0;
        ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
        EXPECT_EQ(std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                      std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                      std::to_string(HIWORD(fixed->dwFileVersionLS)),
                  DXFSXF_VERSION);
    }
}

}  // namespace
}  // namespace dxfsxf::test
