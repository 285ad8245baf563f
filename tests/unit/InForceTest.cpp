// After a registration: is it in force, or does Windows keep another
// program (the user's own choice, since Windows 8)? One table of situations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/Captions.h"
#include "app/Messages.h"
#include "tests/support/BoxAfterRegistration.h"
#include "tests/unit/FormBench.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using Hive = fake::FakeRegistry::Hive;

constexpr char kVerdal[] = "m:\\CAD\\verdal.exe";
constexpr char kOther[] = "C:\\Other\\other.exe";

// verdal 3.51 found on M:, another CAD program registered as OtherCad.Drawing.
void FindVerdal(FormBench& bench) {
    bench.Associate(".dxf", "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
    bench.PlaceProgram("M:\\CAD\\verdal.exe", Version(3, 51, 0, 0));
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;
    bench.form.OnClick(Command1);
    ASSERT_TRUE(bench.controls.Enabled(Command2));
}

// Which box, through the message that words it (the wording: MessagesTest).
const Verdict kOtherChosen = Chosen("other.exe", kOther);
const std::string kChoiceBox10 = NotInForceBox({.verdict = kOtherChosen});
const std::string kChoiceBox11 = NotInForceBox({.verdict = kOtherChosen, .windows = WindowsGeneration::Eleven});
const std::string kChoiceBoxBefore10 = NotInForceBox(
    {.verdict = Chosen("other.exe", kOther, Offer::OpenWithDialog), .windows = WindowsGeneration::BeforeTen});
const std::string kSetAtSignInBox10 = NotInForceBox({.verdict = kOtherChosen, .policy = PolicyOn::SetsIt});
const std::string kByHand10 = ByHandBox({.verdict = kOtherChosen});
const std::string kByHand11 = ByHandBox({.verdict = kOtherChosen, .windows = WindowsGeneration::Eleven});
const std::string kByHandBefore10 = ByHandBox(
    {.verdict = Chosen("other.exe", kOther, Offer::OpenWithDialog), .windows = WindowsGeneration::BeforeTen});
// The shell reads a command for DXFfile other than the one written: viewer.exe's.
const std::string kViewerBox = NotInForceBox(
    {.verdict = InForceInstead(Reason::CommandReadBackDiffers, NowOpens::Program, "viewer.exe",
                               "C:\\Viewer\\viewer.exe"),
     .readBack = "\"C:\\Viewer\\viewer.exe\" \"%1\""});

// DXFfile's verbs list "view" first, whose command opens C:\Viewer\viewer.exe.
void ReadsViewersCommand(FormBench& b, const std::string& command = "\"C:\\Viewer\\viewer.exe\" \"%1\"") {
    b.os.registry.Put(Hive::MachineClasses, "DXFfile\\shell", "view");
    b.os.registry.Put(Hive::MachineClasses, "DXFfile\\shell\\view\\command", command);
    b.MakeFile("C:\\Viewer\\viewer.exe", "MZ");
}

struct Box {
    bool yesNo;
    std::string prompt;  // whole
};

TEST(InForce, WhatTheUserSeesAfterARegistration) {
    const std::string longProgram = "C:\\" + std::string(30000, 'x') + ".exe";
    const std::string longReadBack = "\"C:\\Viewer\\viewer.exe\" \"%1\" " + std::string(30000, 'x');
    const struct {
        const char* name;
        std::function<void(FormBench&)> setUp{};
        std::optional<std::string> choice{};      // the user's choice of a ProgID for .dxf
        std::optional<WindowsVersion> windows{};  // else Windows 10
        bool answerYes = false;
        std::string label;         // what Label6 shows afterwards, on white
        std::vector<Box> boxes{};  // in the order shown
        int settingsOpened = 0;
        int dialogsShown = 0;
        bool listed = true;  // the OpenWithProgids value is there
    } cases[] = {
        {.name = "no choice", .label = kVerdal},
        {.name = "the choice is DXFfile itself",
         .setUp = [](FormBench& b) { b.os.userChoice[".dxf"] = "DXFfile"; },
         .label = kVerdal},
        {.name = "an empty choice is no choice",
         .setUp = [](FormBench& b) { b.os.userChoiceLatest[".dxf"] = ""; },
         .label = kVerdal},
        {.name = "the user chose the found program itself with \"Always use this app\"",
         .setUp =
             [](FormBench& b) {
                 b.os.registry.Put(Hive::MachineClasses, "Applications\\verdal.exe\\shell\\open\\command",
                                   "\"M:\\cad\\VERDAL.exe\" \"%1\"");
                 b.os.userChoice[".dxf"] = "Applications\\verdal.exe";
             },
         .label = "M:\\cad\\VERDAL.exe"},
        {.name = "the probe answers in another letter case",
         .setUp = [](FormBench& b) { b.os.shellOverride[".dxf"] = "M:\\CAD\\VERDAL.EXE"; },
         .label = "M:\\CAD\\VERDAL.EXE"},
        {.name = "UserChoiceLatest names another ProgID",
         .setUp =
             [](FormBench& b) {
                 b.os.userChoice[".dxf"] = "DXFfile";  // the older key: the latest one wins
                 b.os.userChoiceLatest[".dxf"] = "OtherCad.Drawing";
             },
         .label = kOther,
         .boxes = {{true, kChoiceBox10}}},
        {.name = "UserChoice names another ProgID, Windows 10",
         .choice = "OtherCad.Drawing",
         .label = kOther,
         .boxes = {{true, kChoiceBox10}}},
        {.name = "UserChoice names another ProgID, Windows 11",
         .choice = "OtherCad.Drawing",
         .windows = WindowsVersion{10, 0, 22631},
         .label = kOther,
         .boxes = {{true, kChoiceBox11}}},
        {.name = "the found program's description is its name in Settings",
         .setUp =
             [](FormBench& b) {
                 b.os.descriptions["m:\\cad\\verdal.exe"] = "verdal CAD 3.5";
                 b.os.descriptions["c:\\other\\other.exe"] = "Other CAD";
             },
         .choice = "OtherCad.Drawing",
         .label = kOther,
         .boxes = {{true, NotInForceBox({.verdict = Chosen("Other CAD", kOther), .foundName = "verdal CAD 3.5"})}}},
        {.name = "a description that would add lines and turn the text around shows its codes",
         .setUp =
             [](FormBench& b) { b.os.descriptions["c:\\other\\other.exe"] = "Verdal CAD \u202E)exe.dapeton(\r\n\a"; },
         .choice = "OtherCad.Drawing",
         .label = kOther,
         .boxes = {{true, NotInForceBox({.verdict = Chosen("Verdal CAD \u202E)exe.dapeton(\r\n\a", kOther)})}}},
        {.name = "a chosen app whose program cannot be named",
         .setUp = [](FormBench& b) { b.os.userChoice[".dxf"] = "AppXq0fevzme2pys62n3e0fbqa7peapykr8v"; },
         .label = "",
         .boxes = {{true, NotInForceBox({.verdict = Chosen("", "", Offer::Settings, NowOpens::UnnamedApp)})}}},
        // The box names the chosen app by the field's rule: never "%1" as a program.
        {.name = "the chosen command is the document, then all arguments",
         .setUp =
             [](FormBench& b) {
                 b.os.registry.Put(Hive::MachineClasses, "Doc.Drawing\\shell\\open\\command", "\"%1\" %*");
                 b.os.userChoice[".dxf"] = "Doc.Drawing";
             },
         .label = std::string(kBrokenCommandShown),
         .boxes = {{true, NotInForceBox({.verdict = AsTheFieldSays(std::string(kBrokenCommandShown))})}}},
        {.name = "the chosen command leaves its quote open",
         .setUp =
             [](FormBench& b) {
                 b.os.registry.Put(Hive::MachineClasses, "Open.Drawing\\shell\\open\\command",
                                   "\"C:\\Chosen\\cad.exe %1");
                 b.os.userChoice[".dxf"] = "Open.Drawing";
             },
         .label = std::string(kBrokenCommandShown),
         .boxes = {{true, NotInForceBox({.verdict = AsTheFieldSays(std::string(kBrokenCommandShown))})}}},
        {.name = "the chosen command is stored as REG_BINARY: box and field say nothing opens it",
         .setUp =
             [](FormBench& b) {
                 b.os.registry.SetValue(ClassesHive::ClassesRoot, "Bin.Drawing\\shell\\open\\command", "",
                                        RegistryValue{3, {0x41, 0x00, 0x41, 0x00}});
                 b.os.userChoice[".dxf"] = "Bin.Drawing";
             },
         .label = "",
         .boxes = {{true, NotInForceBox({.verdict = Chosen("", "", Offer::Settings, NowOpens::Nothing)})}}},
        {.name = "\"Always use this app\" on a program whose command is gone: named by its file name",
         .setUp = [](FormBench& b) { b.os.userChoice[".dxf"] = "Applications\\viewer.exe"; },
         .label = "",
         .boxes = {{true, NotInForceBox({.verdict = Chosen("viewer.exe", "")})}}},
        {.name = "the program in force has a control in its path: its description is read under the real path",
         .setUp =
             [](FormBench& b) {
                 b.os.shellOverride[".dxf"] = b.MakeFile("C:\\Other\u202E\\viewer.exe", "MZ");
                 b.os.descriptions["c:\\other\u202e\\viewer.exe"] = "Viewer";
             },
         .label = "C:\\Other<U+202E>\\viewer.exe",
         .boxes = {{true, NotInForceBox({.verdict = InForceInstead(Reason::OtherSettingOutranks, NowOpens::Program,
                                                                   "Viewer", "C:\\Other\u202E\\viewer.exe")})}}},
        {.name = "nothing opens DXF now",
         .setUp = [](FormBench& b) { b.os.shellOverride[".dxf"] = ""; },
         .label = "",
         .boxes = {{true,
                    NotInForceBox({.verdict = InForceInstead(Reason::OtherSettingOutranks, NowOpens::Nothing)})}}},
        {.name = "the shell's answer failed: not taken for no program",
         .setUp =
             [](FormBench& b) {
                 b.os.findError = 8;  // SE_ERR_OOM
                 b.os.shellOverride[".dxf"] = "C:\\Policy\\viewer.exe";
             },
         .label = "",
         .boxes = {{true,
                    NotInForceBox({.verdict = InForceInstead(Reason::OtherSettingOutranks, NowOpens::Unknown)})}}},
        {.name = "the office's policy sets .dxf at sign-in",
         .setUp = [](FormBench& b) { b.os.policy[".dxf"] = PolicyOn::SetsIt; },
         .choice = "OtherCad.Drawing",
         .label = kOther,
         .boxes = {{true, kSetAtSignInBox10}}},
        {.name = "the office's policy file could not be read at once: it may set .dxf",
         .setUp = [](FormBench& b) { b.os.policy[".dxf"] = PolicyOn::MaySetIt; },
         .choice = "OtherCad.Drawing",
         .label = kOther,
         .boxes = {{true, NotInForceBox({.verdict = kOtherChosen, .policy = PolicyOn::MaySetIt})}}},
        {.name = "the office's policy lists .pdf only: the choice lasts",
         .setUp = [](FormBench& b) { b.os.policy[".pdf"] = PolicyOn::SetsIt; },
         .choice = "OtherCad.Drawing",
         .label = kOther,
         .boxes = {{true, kChoiceBox10}}},
        {.name = "the office's policy suggests .dxf on Windows 10, which knows no suggestion: it sets it",
         .setUp = [](FormBench& b) { b.os.policy[".dxf"] = PolicyOn::Suggested; },
         .choice = "OtherCad.Drawing",
         .label = kOther,
         .boxes = {{true, kSetAtSignInBox10}}},
        {.name = "the chosen command is unquoted with blanks",
         .setUp =
             [](FormBench& b) {
                 b.MakeFile("C:\\Program Files\\x y\\z.exe", "MZ");
                 b.os.registry.Put(Hive::MachineClasses, "Unquoted.Drawing\\shell\\open\\command",
                                   "C:\\Program Files\\x y\\z.exe /o %1");
                 b.os.userChoice[".dxf"] = "Unquoted.Drawing";
             },
         .label = "C:\\Program Files\\x y\\z.exe",
         .boxes = {{true, NotInForceBox({.verdict = Chosen("z.exe", "C:\\Program Files\\x y\\z.exe")})}}},
        {.name = "the chosen command is 30,000 characters long",
         .setUp =
             [&](FormBench& b) {
                 b.os.registry.Put(Hive::MachineClasses, "Long.Drawing\\shell\\open\\command",
                                   "\"" + longProgram + "\" \"%1\"");
                 b.os.userChoice[".dxf"] = "Long.Drawing";
             },
         .label = std::string(kMissingProgramShown) + longProgram,
         // The name cut at its end, once; the path in its middle keeping its end, in one line of 64:
         // a file name longer than the line keeps its end alone.
         .boxes = {{true, NotInForceBox({.verdict = Chosen(longProgram.substr(3), longProgram)})}}},
        {.name = "the probe names another program with no choice",
         .setUp = [](FormBench& b) { b.os.shellOverride[".dxf"] = b.MakeFile("C:\\Policy\\viewer.exe", "MZ"); },
         .label = "C:\\Policy\\viewer.exe",
         .boxes = {{true, NotInForceBox({.verdict = InForceInstead(Reason::OtherSettingOutranks, NowOpens::Program,
                                                                   "viewer.exe", "C:\\Policy\\viewer.exe")})}}},
        {.name = "the shell reads another command for DXFfile",
         .setUp = [](FormBench& b) { ReadsViewersCommand(b); },
         .label = "C:\\Viewer\\viewer.exe",
         .boxes = {{true, kViewerBox}}},
        {.name = "the choice is DXFfile itself, but its command differs from what was written",
         .setUp =
             [](FormBench& b) {
                 b.os.userChoice[".dxf"] = "DXFfile";
                 ReadsViewersCommand(b);
             },
         .label = "C:\\Viewer\\viewer.exe",
         .boxes = {{true, kViewerBox}}},
        {.name = "the user chose another copy of verdal.exe with \"Always use this app\"",
         .setUp =
             [](FormBench& b) {
                 b.MakeFile("C:\\Old\\verdal.exe", "MZ");
                 b.os.registry.Put(Hive::MachineClasses, "Applications\\verdal.exe\\shell\\open\\command",
                                   "\"C:\\Old\\verdal.exe\" \"%1\"");
                 b.os.userChoice[".dxf"] = "Applications\\verdal.exe";
             },
         .label = "C:\\Old\\verdal.exe",
         .boxes = {{true, NotInForceBox({.verdict = Chosen("verdal.exe", "C:\\Old\\verdal.exe")})}}},
        {.name = "a long command the shell reads back is cut to 260 characters, in lines of 64",
         .setUp = [&](FormBench& b) { ReadsViewersCommand(b, longReadBack); },
         .label = "C:\\Viewer\\viewer.exe",
         .boxes = {{true, NotInForceBox({.verdict = InForceInstead(Reason::CommandReadBackDiffers, NowOpens::Program,
                                                                   "viewer.exe", "C:\\Viewer\\viewer.exe"),
                                         .readBack = longReadBack})}}},
        {.name = "the write was refused",
         .setUp =
             [](FormBench& b) {
                 b.os.registry.machineWritable = false;
                 b.os.registry.userWritable = false;
             },
         .label = kOther,
         .boxes = {{false,
                    message::WriteFailed("DXF", "HKEY_CURRENT_USER\\Software\\Classes\\DXFfile\\shell\\open\\command",
                                         "アクセスが拒否されました。", true, false)}},
         .listed = false},
        {.name = "はい on Windows 10, Settings opens",
         .choice = "OtherCad.Drawing",
         .answerYes = true,
         .label = kOther,
         .boxes = {{true, kChoiceBox10}},
         .settingsOpened = 1},
        {.name = "はい on Windows 10, Settings cannot start",
         .setUp = [](FormBench& b) { b.os.settingsStart = false; },
         .choice = "OtherCad.Drawing",
         .answerYes = true,
         .label = kOther,
         .boxes = {{true, kChoiceBox10}, {false, kByHand10}}},
        {.name = "はい on Windows 11, Settings opens",
         .choice = "OtherCad.Drawing",
         .windows = WindowsVersion{10, 0, 22000},
         .answerYes = true,
         .label = kOther,
         .boxes = {{true, kChoiceBox11}},
         .settingsOpened = 1},
        {.name = "はい on Windows 11, Settings cannot start",
         .setUp = [](FormBench& b) { b.os.settingsStart = false; },
         .choice = "OtherCad.Drawing",
         .windows = WindowsVersion{10, 0, 26100},
         .answerYes = true,
         .label = kOther,
         .boxes = {{true, kChoiceBox11}, {false, kByHand11}}},
        {.name = "はい on Windows 7, the dialog shows and the user picks DXFfile",
         .setUp = [](FormBench& b) { b.toolkit.dialogPick = "DXFfile"; },
         .choice = "OtherCad.Drawing",
         .windows = WindowsVersion{6, 1, 7601},
         .answerYes = true,
         .label = kVerdal,
         .boxes = {{true, kChoiceBoxBefore10}},
         .dialogsShown = 1},
        {.name = "はい on Windows 8.1, the dialog shows and the user keeps the other program",
         .choice = "OtherCad.Drawing",
         .windows = WindowsVersion{6, 3, 9600},
         .answerYes = true,
         .label = kOther,
         .boxes = {{true, kChoiceBoxBefore10}},
         .dialogsShown = 1},
        {.name = "はい on Windows 7, the dialog cannot show",
         .setUp = [](FormBench& b) { b.toolkit.dialogShows = false; },
         .choice = "OtherCad.Drawing",
         .windows = WindowsVersion{6, 1, 7601},
         .answerYes = true,
         .label = kOther,
         .boxes = {{true, kChoiceBoxBefore10}, {false, kByHandBefore10}}},
        {.name = "いいえ", .choice = "OtherCad.Drawing", .label = kOther, .boxes = {{true, kChoiceBox10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        FindVerdal(bench);
        if (c.choice) bench.os.userChoice[".dxf"] = *c.choice;
        if (c.windows) bench.os.windowsVersion = *c.windows;
        if (c.setUp) c.setUp(bench);
        bench.toolkit.answerYes = c.answerYes;

        bench.form.OnClick(Command2);

        EXPECT_EQ(bench.controls.Caption(Label6), c.label);
        EXPECT_EQ(bench.controls.BackColor(Label6), kWhite);
        ASSERT_EQ(bench.toolkit.messages.size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            const auto& shown = bench.toolkit.messages[i];
            EXPECT_EQ(shown.title, kRegistrationTitle);
            EXPECT_EQ(shown.icon, MessageIcon::Warning);
            EXPECT_EQ(shown.yesNo, c.boxes[i].yesNo);
            EXPECT_EQ(shown.prompt, c.boxes[i].prompt);
        }
        EXPECT_EQ(bench.os.settingsOpened, c.settingsOpened);
        EXPECT_EQ(bench.toolkit.dialogsShown.size(), static_cast<std::size_t>(c.dialogsShown));
        if (c.dialogsShown) {
            EXPECT_EQ(bench.toolkit.dialogsShown[0], "C:\\WINDOWS\\DXFDUMTEST.DXF");
        }
        EXPECT_EQ(bench.os.registry.ClassesValue(".dxf\\OpenWithProgids", "DXFfile").has_value(), c.listed);
        EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));
    }
}

TEST(InForce, BackFromSettingsTheProbeShowsWhatIsInForceNow) {
    FormBench bench;
    FindVerdal(bench);
    bench.os.userChoice[".dxf"] = "OtherCad.Drawing";
    bench.toolkit.answerYes = true;
    bench.form.OnClick(Command2);
    ASSERT_EQ(bench.os.settingsOpened, 1);
    ASSERT_EQ(bench.controls.Caption(Label6), kOther);

    bench.form.Form_Activate();  // the box closing gives the window back: Settings has not shown yet
    EXPECT_EQ(bench.controls.Caption(Label6), kOther);

    bench.os.userChoice[".dxf"] = "DXFfile";  // what the user does in Settings
    bench.controls.SetBackColor(Label6, kGrey);
    bench.form.Form_Deactivate();
    bench.form.Form_Activate();
    EXPECT_EQ(bench.controls.Caption(Label6), kVerdal);
    EXPECT_EQ(bench.controls.BackColor(Label6), kWhite);
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));

    bench.log.clear();
    bench.form.Form_Deactivate();
    bench.form.Form_Activate();
    EXPECT_TRUE(bench.log.empty()) << "probed once, on the return from Settings";
}

// The return from Settings probes the kind that was registered, and only it.
TEST(InForce, BackFromSettingsTheRegisteredKindIsProbedAgain) {
    const struct {
        const char* extension;
        ControlId button, label, other;
        const char *probe, *otherProbe;
    } kinds[] = {
        {".dxf", Command2, Label6, Label7, "find C:\\WINDOWS\\DXFDUMTEST.DXF", "find C:\\WINDOWS\\DXFDUMTEST.SFC"},
        {".sfc", Command3, Label7, Label6, "find C:\\WINDOWS\\DXFDUMTEST.SFC", "find C:\\WINDOWS\\DXFDUMTEST.DXF"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.extension);
        FormBench bench;
        bench.Associate(".sfc", "OtherCad.Sxf", "\"C:\\Other\\other.exe\" \"%1\"");
        FindVerdal(bench);
        bench.os.userChoice[kind.extension] = "OtherCad.Drawing";
        bench.toolkit.answerYes = true;
        bench.form.OnClick(kind.button);
        ASSERT_EQ(bench.os.settingsOpened, 1);
        bench.os.userChoice.erase(kind.extension);  // what the user does in Settings
        bench.controls.SetBackColor(kind.label, kGrey);
        bench.controls.SetBackColor(kind.other, kGrey);
        bench.log.clear();

        bench.form.Form_Deactivate();
        bench.form.Form_Activate();

        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), kind.probe), 1);
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), kind.otherProbe), 0);
        EXPECT_EQ(bench.controls.Caption(kind.label), kVerdal);
        EXPECT_EQ(bench.controls.BackColor(kind.label), kWhite);
        EXPECT_EQ(bench.controls.BackColor(kind.other), kGrey);
    }
}

// The user's choice of the found program, its path written in another case
// of letters beyond ASCII's: Windows takes it for the same file, so is the box.
TEST(InForce, TheFoundProgramChosenInAnotherLetterCaseIsInForce) {
    FormBench bench;
    bench.PlaceProgram("M:\\\u00C4rger\\verdal.exe", Version(3, 51, 0, 0));
    bench.os.registry.Put(Hive::MachineClasses, "Applications\\verdal.exe\\shell\\open\\command",
                          "\"m:\\\u00E4rger\\verdal.exe\" \"%1\"");
    bench.os.userChoice[".dxf"] = "Applications\\verdal.exe";
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;
    bench.form.OnClick(Command1);
    ASSERT_TRUE(bench.controls.Enabled(Command2));

    bench.form.OnClick(Command2);

    EXPECT_EQ(bench.os.registry.ClassesDefault("DXFfile\\shell\\open\\command"),
              "\"m:\\\u00C4rger\\verdal.exe\" \"%1\"");
    EXPECT_TRUE(bench.toolkit.messages.empty()) << bench.toolkit.messages.front().prompt;
}

// The user's choice of the found program, its command spelling the path
// another way: by the file's identity it is the same file, so no box; a
// true copy elsewhere is another program, so the box.
TEST(InForce, TheFoundProgramChosenUnderAnyOfItsNamesIsInForce) {
    const struct {
        const char* name;
        std::string spelled;
        bool box;
    } cases[] = {
        {"as found", "M:\\CAD Tools\\verdal.exe", false},
        {"by its short name", "M:\\CAD_~KPQ\\verdal.exe", false},
        {"with \\\\?\\ in front", "\\\\?\\M:\\CAD Tools\\verdal.exe", false},
        {"through another drive letter", "Q:\\CAD Tools\\verdal.exe", false},
        {"without its extension", "M:\\CAD Tools\\verdal", false},
        {"in other letter case", "m:\\cad tools\\VERDAL.EXE", false},
        {"a copy elsewhere", "M:\\Copy\\verdal.exe", true},
        {"a name that is no file", "M:\\Gone\\verdal.exe", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        bench.PlaceProgram("M:\\CAD Tools\\verdal.exe", Version(3, 51, 0, 0));
        bench.MakeFile("M:\\Copy\\verdal.exe", "MZ");
        bench.files.AddOtherName("M:\\CAD_~KPQ", "M:\\CAD Tools");
        bench.files.AddOtherName("Q:\\", "M:\\");
        bench.os.registry.Put(Hive::MachineClasses, "Applications\\verdal.exe\\shell\\open\\command",
                              "\"" + c.spelled + "\" \"%1\"");
        bench.os.userChoice[".dxf"] = "Applications\\verdal.exe";
        bench.form.Form_Load();
        bench.controls.selectedDrive = 2;
        bench.form.OnClick(Command1);
        ASSERT_TRUE(bench.controls.Enabled(Command2));

        bench.form.OnClick(Command2);

        EXPECT_EQ(bench.toolkit.messages.size(), c.box ? 1u : 0u);
    }
}

// A suggestion in the office's file is one from Windows 11 22H2 (build
// 22621) on; before, Windows sets a listed kind at every sign-in.
TEST(InForce, ASuggestionCountsFromWindows11Version22H2) {
    const std::string signIn = "サインインのたびに .dxf を開くアプリを設定しています";
    const struct {
        WindowsVersion windows;
        PolicyOn policy;
        bool saysSignIn;
    } cases[] = {
        {{10, 0, 19045}, PolicyOn::Suggested, true},  {{10, 0, 22000}, PolicyOn::Suggested, true},
        {{10, 0, 22620}, PolicyOn::Suggested, true},  {{10, 0, 22621}, PolicyOn::Suggested, false},
        {{10, 0, 26100}, PolicyOn::Suggested, false}, {{10, 0, 26100}, PolicyOn::SetsIt, true},
        {{10, 0, 19045}, PolicyOn::Nothing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windows.build) + " " + std::to_string(static_cast<int>(c.policy)));
        FormBench bench;
        FindVerdal(bench);
        bench.os.windowsVersion = c.windows;
        bench.os.userChoice[".dxf"] = "OtherCad.Drawing";
        bench.os.policy[".dxf"] = c.policy;
        bench.toolkit.answerYes = false;

        bench.form.OnClick(Command2);

        ASSERT_EQ(bench.toolkit.messages.size(), 1u);
        EXPECT_EQ(bench.toolkit.messages[0].prompt.find(signIn) != std::string::npos, c.saysSignIn);
    }
}

}  // namespace
}  // namespace dxfsxf::test
