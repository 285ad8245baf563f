// Start-up and the association probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/Captions.h"
#include "app/Messages.h"
#include "platform/RuntimeError.h"
#include "tests/unit/FormBench.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;

constexpr ControlId kResultLabels[] = {Label4, Label1, Label6, Label7};

TEST(FormLoad, ShowsStartUpState) {
    FormBench bench;
    bench.Associate(".dxf", "DXFfile", "\"M:\\CAD\\verdal.exe\" \"%1\"");
    bench.controls.SetEnabled(Command2, true);
    bench.controls.SetCaption(Label4, "stale");

    bench.form.Form_Load();

    EXPECT_FALSE(bench.toolkit.ended);
    EXPECT_TRUE(bench.toolkit.loaded);
    EXPECT_EQ(bench.form.GetWinDir(), "C:\\WINDOWS");
    EXPECT_EQ(bench.controls.SelectedDrive(), 'c');
    EXPECT_FALSE(bench.controls.Enabled(Command2));
    EXPECT_FALSE(bench.controls.Enabled(Command3));
    EXPECT_TRUE(bench.controls.Enabled(Command1));
    EXPECT_TRUE(bench.controls.Enabled(Command4));
    for (ControlId label : kResultLabels) EXPECT_EQ(bench.controls.BackColor(label), kGrey);
    EXPECT_EQ(bench.controls.Caption(Label4), "");
    EXPECT_EQ(bench.controls.Caption(Label1), "");
    EXPECT_EQ(bench.controls.Caption(Label6), "M:\\CAD\\verdal.exe");
    EXPECT_EQ(bench.controls.Caption(Label7), "") << "no program is registered for .sfc";
    EXPECT_EQ(bench.toolkit.pointer, 0) << "the normal pointer";
}

TEST(FormLoad, WindowsDirectoryOnAnotherDriveSelectsThatDrive) {
    FormBench bench;
    bench.os.windowsDirectory = "M:\\WIN";
    std::filesystem::create_directories(bench.files.HostPath("M:\\WIN"));
    bench.form.Form_Load();
    EXPECT_EQ(bench.controls.SelectedDrive(), 'm');
    EXPECT_EQ(bench.form.GetWinDir(), "M:\\WIN");
}

TEST(FormLoad, SecondCopyEndsAtOnceAndTouchesNothing) {
    FormBench bench;
    bench.toolkit.previousInstance = true;
    bench.controls.SetCaption(Label6, "untouched");

    bench.form.Form_Load();

    EXPECT_TRUE(bench.toolkit.ended);
    EXPECT_FALSE(bench.toolkit.loaded) << "a second copy makes no window";
    EXPECT_EQ(bench.log, (fake::CallLog{"show previous", "end"})) << "the running copy comes to the front";
    EXPECT_EQ(bench.controls.Caption(Label6), "untouched");
    EXPECT_EQ(bench.form.GetWinDir(), "");
}

TEST(FormLoad, CentresTheWindowEvenOnASmallerScreen) {
    const struct {
        TwipSize screen, window;
        float left, top;
    } cases[] = {
        {{19200, 14400}, {4125, 4620}, 7537.5f, 4890},
        {{3600, 2400}, {4125, 4620}, -262.5f, -1110},  // screen smaller than the window
        {{4125, 4620}, {4125, 4620}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        FormBench bench;
        bench.toolkit.screen = c.screen;
        bench.toolkit.window = c.window;
        bench.form.Form_Load();
        EXPECT_FLOAT_EQ(bench.toolkit.left, c.left);
        EXPECT_FLOAT_EQ(bench.toolkit.top, c.top);
    }
}

// The shell is asked about a real file of the kind, which is there while it
// is asked and gone afterwards.
TEST(Probe, TheShellIsAskedAboutARealFileThatGoesAfterwards) {
    FormBench bench;
    bench.Associate(".sfc", "SXFfile", "\"M:\\CAD\\verdal.exe\" \"%1\"");
    bench.form.Form_Load();
    std::vector<std::pair<std::string, bool>> asked;  // the document, and whether it was there
    bench.os.onFind = [&](const std::string& document) { asked.emplace_back(document, bench.files.IsFile(document)); };

    bench.form.SXFCHK();

    EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"C:\\WINDOWS\\DXFDUMTEST.SFC", true}}));
    EXPECT_EQ(bench.controls.Caption(Label7), "M:\\CAD\\verdal.exe");
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.SFC"));
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));
}

TEST(Probe, LeavesColorsAndButtonsAlone) {
    FormBench bench;
    bench.form.Form_Load();
    bench.controls.SetBackColor(Label6, kWhite);
    bench.controls.SetEnabled(Command2, true);
    bench.form.DXFCHK();
    EXPECT_EQ(bench.controls.BackColor(Label6), kWhite);
    EXPECT_TRUE(bench.controls.Enabled(Command2));
}

TEST(Probe, WorksInTheWindowsDirectoryWhateverDriveIsShown) {
    FormBench bench;
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;  // m:
    bench.log.clear();
    bench.form.DXFCHK();
    EXPECT_EQ(bench.log.front(), "create C:\\WINDOWS\\DXFDUMTEST.DXF");
}

// Another program's command may name a path no path buffer holds: the probe
// never asks FindExecutable in its own process, where it would overrun its
// buffer (under Wine, its stack: the program would never start), but in a
// child, and says the program is not there.
// FindExecutable's buffer holds 260 characters: the quoted path and its NUL,
// measured after a REG_EXPAND_SZ command is expanded.
TEST(Probe, AnotherProgramsLongCommandNeverStopsAStart) {
    const std::string x238(238, 'x');
    const struct {
        std::string command;
        unsigned long type;
        std::size_t shownLength;
        bool asked;  // FindExecutable asked
    } cases[] = {
        {"\"C:\\" + std::string(250, 'x') + ".exe\" \"%1\"", kRegSz, 257, true},
        {"\"C:\\" + std::string(251, 'x') + ".exe\" \"%1\"", kRegSz, 258, false},
        {"\"C:\\" + std::string(252, 'x') + ".exe\" \"%1\"", kRegSz, 259, false},
        {"\"C:\\" + std::string(293, 'x') + ".exe\" \"%1\"", kRegSz, 300, false},
        {"\"C:\\" + std::string(29993, 'x') + ".exe\" \"%1\"", kRegSz, 30000, false},
        // Short before expansion: "C:\Program Files\" makes it 259, or 258.
        {"\"%ProgramFiles%\\" + x238 + ".exe\" \"%1\"", kRegExpandSz, 259, false},
        {"\"%ProgramFiles%\\" + std::string(237, 'x') + ".exe\" \"%1\"", kRegExpandSz, 258, false},
        {"\"%ProgramFiles%\\" + std::string(236, 'x') + ".exe\" \"%1\"", kRegExpandSz, 257, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.substr(0, 20) + "… " + std::to_string(c.shownLength));
        FormBench bench;
        bench.Associate(".dxf", "LongProg", "");
        bench.os.registry.SetValue(ClassesHive::ClassesRoot, "LongProg\\shell\\open\\command", "",
                                   RegistryText(c.command, c.type));

        bench.form.Form_Load();

        const std::string shown = bench.controls.Caption(Label6);
        EXPECT_TRUE(shown.starts_with(std::string(kMissingProgramShown) + "C:\\")) << shown.substr(0, 60);
        EXPECT_EQ(Utf16Length(shown), Utf16Length(kMissingProgramShown) + c.shownLength);
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "find C:\\WINDOWS\\DXFDUMTEST.DXF"), c.asked ? 1 : 0);
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "find in a child C:\\WINDOWS\\DXFDUMTEST.DXF"),
                  c.asked ? 0 : 1);
        EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));
    }
}

// Nor does Wine's FindExecutable return from a command whose program opens a
// quote and never closes it: the field names what the shell's own answer
// names where that is a file, else it says the command is broken.
TEST(Probe, ACommandWhoseProgramLeavesAQuoteOpenNeverStopsAStart) {
    const struct {
        std::string command;
        std::string shown;
    } cases[] = {
        {"\"C:\\Program Files\\Adv\\verdal.exe %1", std::string(kBrokenCommandShown)},
        {"\"a", std::string(kBrokenCommandShown)},
        {"\"", std::string(kBrokenCommandShown)},
        {"\"C:\\nothere\\x.exe", std::string(kMissingProgramShown) + "C:\\nothere\\x.exe"},
        {"\"C:\\Program Files\\Adv\\verdal.exe", "C:\\Program Files\\Adv\\verdal.exe"},
        {"\"C:\\Program Files\\Adv\\verdal.exe\" \"%1", "C:\\Program Files\\Adv\\verdal.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        FormBench bench;
        bench.MakeFile("C:\\Program Files\\Adv\\verdal.exe", "MZ");
        bench.AssociateMissing(".sfc", "OtherCad.Sxf", c.command);

        bench.form.Form_Load();

        EXPECT_EQ(bench.controls.Caption(Label7), c.shown);
        EXPECT_TRUE(bench.controls.Caption(Label6).empty());
        EXPECT_FALSE(bench.toolkit.ended);
        EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.SFC"));
    }
}

// Where the registry misleads the shell: a command that is not text names
// no program (the shell would name its bytes as text), and a key that may not
// be read says so rather than show an empty field, which means no program.
TEST(Probe, ACommandThatIsNoTextOrAKeyThatCannotBeReadIsNoProgram) {
    const RegistryValue number{4, {0x41, 0x00, 0x41, 0x00}};  // REG_DWORD
    const struct {
        const char* name;
        std::function<void(FormBench&)> setUp;
        std::string shown;
    } cases[] = {
        {"a REG_DWORD command",
         [&](FormBench& b) {
             b.Associate(".dxf", "Odd.Drawing", "");
             b.os.registry.SetValue(ClassesHive::ClassesRoot, "Odd.Drawing\\shell\\open\\command", "", number);
         },
         ""},
        {"an extension that may not be read",
         [](FormBench& b) {
             b.Associate(".dxf", "txtfile", "\"C:\\WINDOWS\\notepad.exe\" \"%1\"");
             b.os.registry.unreadableKeys.insert(".dxf");
         },
         std::string(kUnreadableShown)},
        {"a command that may not be read",
         [](FormBench& b) {
             b.Associate(".dxf", "txtfile", "\"C:\\WINDOWS\\notepad.exe\" \"%1\"");
             b.os.registry.unreadableKeys.insert("txtfile\\shell\\open\\command");
         },
         std::string(kUnreadableShown)},
        {"a readable text command",
         [](FormBench& b) { b.Associate(".dxf", "txtfile", "\"C:\\WINDOWS\\notepad.exe\" \"%1\""); },
         "C:\\WINDOWS\\notepad.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        c.setUp(bench);

        bench.form.Form_Load();

        EXPECT_EQ(bench.controls.Caption(Label6), c.shown);
        EXPECT_FALSE(bench.toolkit.ended);
    }
}

// FindExecutable's answer first; where it names no file and the shell's own
// answer names a program that is there, the shell's answer.
TEST(Probe, AnUnquotedCommandShowsTheProgramTheShellStarts) {
    const std::string longArguments = " /a " + std::string(1000, 'a') + " %1";
    const struct {
        const char* name;
        std::string command;
        std::vector<std::string> files;
        std::string shown;
    } cases[] = {
        {"blanks in the path",
         "C:\\Program Files\\Foo\\foo.exe %1",
         {"C:\\Program Files\\Foo\\foo.exe"},
         "C:\\Program Files\\Foo\\foo.exe"},
        {"a short program with long arguments",
         "C:\\WINDOWS\\notepad.exe" + longArguments,
         {"C:\\WINDOWS\\notepad.exe"},
         "C:\\WINDOWS\\notepad.exe"},
        {"FindExecutable names a file that is there",
         "C:\\Tools\\cad.exe /o %1",
         {"C:\\Tools\\cad.exe"},
         "C:\\Tools\\cad.exe"},
        {"no program is there: the command's, named as missing",
         "C:\\Program Files\\Gone\\gone.exe %1",
         {},
         std::string(kMissingProgramShown) + "C:\\Program Files\\Gone\\gone.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        for (const std::string& file : c.files) bench.MakeFile(file, "MZ");
        bench.Associate(".dxf", "Unquoted.Drawing", c.command);

        bench.form.Form_Load();

        EXPECT_EQ(bench.controls.Caption(Label6), c.shown);
    }
}

// The field names a program only where a file is there and is not the probe
// file: every other answer of the shell is said in words. D:\FuzzTools\cad.exe
// and D:\Fuzz Tools\cad.exe are there; the variables as named. The same
// whether FindExecutable answers as Windows does or as Wine's.
TEST(Probe, TheFieldNamesAProgramOnlyWhereThereIsOne) {
    const std::string broken = std::string(kBrokenCommandShown);
    const struct {
        const char* name;
        std::string command;
        unsigned long type;
        std::string shown;
        const char* list = nullptr;  // the shell key's verbs; open's command is the one above
    } cases[] = {
        {"the program quoted", "\"D:\\FuzzTools\\cad.exe\" \"%1\"", kRegSz, "D:\\FuzzTools\\cad.exe"},
        {"a quote around the whole command", "\"D:\\Fuzz Tools\\cad.exe %1\"", kRegSz, broken},
        {"the document as the program", "%1", kRegSz, broken},
        {"the document quoted, then all arguments", "\"%1\" %*", kRegSz, broken},
        {"all arguments as the program", "%* x", kRegSz, broken},
        {"a tab first", "\t\"D:\\FuzzTools\\cad.exe\" %1", kRegSz, "D:\\FuzzTools\\cad.exe"},
        {"blanks and a tab first", "  \t D:\\FuzzTools\\cad.exe %1", kRegSz, "D:\\FuzzTools\\cad.exe"},
        {"an unset variable as the program's folder", "%FZNOTSET%\\cad.exe %1", kRegExpandSz, broken},
        {"an empty variable as the program", "%FZEMPTY% %1", kRegExpandSz, broken},
        {"a quoted blank", "\" \"", kRegSz, broken},
        {"a variable holding a quoted folder", "%CADHOME%\\cad.exe \"%1\"", kRegSz, broken},
        {"a folder as the program", "\"D:\\Fuzz Tools\" \"%1\"", kRegSz, broken},
        {"a program that is not there", "\"D:\\nothere\\x.exe\" \"%1\"", kRegSz,
         std::string(kMissingProgramShown) + "D:\\nothere\\x.exe"},
        {"a program in a variable that is not there", "%CADPROG% %1", kRegExpandSz,
         std::string(kMissingProgramShown) + "D:\\CAD\\gone.exe"},
        {"a program without its extension", "\"D:\\FuzzTools\\cad\" \"%1\"", kRegSz, "D:\\FuzzTools\\cad.exe"},
        {"open listed first, its quote open", "\"D:\\FuzzTools\\cad.exe %1", kRegSz, broken, "open,edit"},
        {"edit listed, open's quote open", "\"D:\\FuzzTools\\cad.exe %1", kRegSz, "D:\\Fuzz Tools\\cad.exe", "edit"},
    };
    for (const bool asWine : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (asWine ? ", as Wine" : ""));
            FormBench bench;
            bench.os.findsAsWine = asWine;
            bench.MakeFile("D:\\FuzzTools\\cad.exe", "MZ");
            bench.MakeFile("D:\\Fuzz Tools\\cad.exe", "MZ");
            bench.os.environment["fzempty"] = "";
            bench.os.environment["cadhome"] = "\"D:\\Fuzz Tools\"";
            bench.os.environment["cadprog"] = "\"D:\\CAD\\gone.exe\"";
            bench.AssociateMissing(".dxf", "FuzzCAD", "");
            bench.os.registry.SetValue(ClassesHive::ClassesRoot, "FuzzCAD\\shell\\open\\command", "",
                                       RegistryText(c.command, c.type));
            if (c.list) {
                bench.os.registry.Put(fake::FakeRegistry::Hive::MachineClasses, "FuzzCAD\\shell", c.list);
                bench.os.registry.Put(fake::FakeRegistry::Hive::MachineClasses, "FuzzCAD\\shell\\edit\\command",
                                      "\"D:\\Fuzz Tools\\cad.exe\" \"%1\"");
            }

            bench.form.Form_Load();

            EXPECT_EQ(bench.controls.Caption(Label6), c.shown);
            EXPECT_FALSE(bench.toolkit.ended);
        }
}

// Where FindExecutable names a file that is there, the field shows it, even
// where the shell's own query names another.
// A program on a share, or on a drive that may not answer at once, is
// checked on a worker while the window answers; at start-up the window
// waits 400 ms for such checks in all, then the field says the drive did
// not answer. The next probe asks again.
TEST(Probe, AShareThatDoesNotAnswerHoldsTheStartUpNoLongerThanItsBound) {
    const std::string program = "\\\\server\\cad\\verdal.exe";
    const struct {
        const char* name;
        bool held;
        std::string shown;
    } cases[] = {
        {"it answers", false, program},
        {"it does not answer", true, std::string(kNoAnswerShown) + program},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        bench.Associate(".dxf", "Verdal.Drawing", "\"" + program + "\" \"%1\"");
        if (c.held) bench.files.Hold(program);
        bench.toolkit.millisecondsPerPump = 50;
        int pumps = 0;
        bench.toolkit.onPump = [&] { ++pumps; };

        bench.form.Form_Load();

        EXPECT_EQ(bench.controls.Caption(Label6), c.shown);
        EXPECT_EQ(bench.controls.Caption(Label7), "");
        EXPECT_FALSE(bench.toolkit.ended);
        if (c.held) {
            EXPECT_TRUE(bench.files.Waits(program)) << "the start-up waited for the share";
            EXPECT_LE(bench.toolkit.now, 400u + 2 * 50u) << "the start-up's wait past its bound";
            EXPECT_GE(pumps, 8) << "the window answered while it waited";
        }
        bench.files.LetGo();
        bench.form.DXFCHK();
        EXPECT_EQ(bench.controls.Caption(Label6), program) << "asked again";
    }
}

// Where the shell is asked in a child, its death or silence is said in
// words only where nothing else names a program: the command's own reading
// stays, and the field never names the probe file.
TEST(Probe, WhatTheShellsChildDoesNotSayTheFieldSaysInWords) {
    const std::string silent = std::string(kShellSilentShown);
    const std::string broken = std::string(kBrokenCommandShown);
    const struct {
        const char* name;
        std::string command;  // .dxf's class's; empty: no class at all
        bool winIni;          // win.ini lists dxf
        bool childAnswers;
        std::string shown;
    } cases[] = {
        {"a lone %, no answer", "\"D:\\FuzzTools\\cad%\" x", false, false, broken},
        {"a lone %, answered", "\"D:\\FuzzTools\\cad%\" x", false, true, broken},
        {"the document as the program, answered", "\"%1\" %*", false, true, broken},
        {"the program quoted open, no answer", "\"D:\\FuzzTools\\cad.exe", false, false,
         std::string(kMissingProgramShown) + "D:\\FuzzTools\\cad.exe"},
        {"no class, win.ini lists dxf, no answer", "", true, false, silent},
        {"no class, win.ini lists dxf, answered", "", true, true, ""},
        {"no class, no win.ini entry", "", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        if (!c.command.empty()) bench.AssociateMissing(".dxf", "FuzzCAD", c.command);
        if (c.winIni) bench.os.winIniExtensions.insert(".dxf");
        bench.os.childGivesNoAnswer = !c.childAnswers;

        bench.form.Form_Load();

        EXPECT_EQ(bench.controls.Caption(Label6), c.shown);
        EXPECT_FALSE(bench.toolkit.ended);
        EXPECT_TRUE(bench.toolkit.messages.empty());
        const bool outside = !c.command.empty() || c.winIni;
        EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "find in a child C:\\WINDOWS\\DXFDUMTEST.DXF"),
                  outside ? 1 : 0);
    }
}

// 終了 while the child answers ends the program at once, with no box and no field.
TEST(Probe, TheWindowAnswersWhileTheChildDoes) {
    FormBench bench;
    bench.AssociateMissing(".dxf", "FuzzCAD", "\"D:\\FuzzTools\\cad%\" x");
    bench.toolkit.onPump = [&] {
        if (std::count(bench.log.begin(), bench.log.end(), "find in a child C:\\WINDOWS\\DXFDUMTEST.DXF"))
            bench.form.OnClick(Command4);
    };

    bench.form.Form_Load();

    EXPECT_TRUE(bench.toolkit.ended);
    EXPECT_TRUE(bench.toolkit.messages.empty());
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));
}

// Where FindExecutable cannot answer, the shell's own answer still counts:
// beside an extension key whose own command leaves a quote open, the class
// names an unquoted program with a blank, which the shell resolves.
TEST(Probe, TheShellsOwnAnswerCountsWhereFindExecutableCannotBeAsked) {
    FormBench bench;
    bench.MakeFile("C:\\My Tools\\run.bat", "@echo off");
    bench.AssociateMissing(".dxf", "Tools.Drawing", "C:\\My Tools\\run.bat \"%1\"");
    bench.os.registry.Put(fake::FakeRegistry::Hive::MachineClasses, ".dxf\\shell\\open\\command", "\"a");

    bench.form.Form_Load();

    EXPECT_EQ(bench.controls.Caption(Label6), "C:\\My Tools\\run.bat");
}

// An extension key with verbs of its own: a program found there, and a
// broken command there that sends the question to the child.
TEST(Probe, AnExtensionKeysOwnVerbsAreRead) {
    FormBench bench;
    bench.MakeFile("M:\\Own\\cad.exe", "MZ");
    bench.os.registry.Put(fake::FakeRegistry::Hive::MachineClasses, ".dxf\\shell\\open\\command",
                          "\"M:\\Own\\cad.exe\" \"%1\"");
    bench.form.Form_Load();
    EXPECT_EQ(bench.controls.Caption(Label6), "M:\\Own\\cad.exe");
    EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "find C:\\WINDOWS\\DXFDUMTEST.DXF"), 1);

    FormBench broken;
    broken.Associate(".dxf", "Sound.Drawing", "\"M:\\Sound\\cad.exe\" \"%1\"");
    broken.os.registry.Put(fake::FakeRegistry::Hive::MachineClasses, ".dxf\\shell\\open\\command",
                           "\"M:\\Own\\cad%\" x");
    broken.form.Form_Load();
    EXPECT_EQ(broken.controls.Caption(Label6), "M:\\Sound\\cad.exe");
    EXPECT_EQ(std::count(broken.log.begin(), broken.log.end(), "find in a child C:\\WINDOWS\\DXFDUMTEST.DXF"), 1);
}

// The shell's child's time is not the drives': a share asked after a child
// that took longer than the start-up's wait still has that wait.
TEST(Probe, TheShellsChildLeavesTheDrivesTheirWait) {
    const std::string program = "\\\\server\\cad\\verdal.exe";
    FormBench bench;
    bench.AssociateMissing(".dxf", "Verdal.Drawing", program + " %1 %1");  // two placeholders: asked in a child
    bench.MakeFile(program, "MZ");
    bench.toolkit.millisecondsPerPump = 50;
    bench.os.childLooks = 10;  // 500 ms
    bench.files.Hold(program);
    int pumps = 0;
    bench.toolkit.onPump = [&] {
        if (++pumps == 2 * bench.os.childLooks + 3) bench.files.LetGo();
    };

    bench.form.Form_Load();

    EXPECT_EQ(bench.controls.Caption(Label6), program);
}

TEST(Probe, FindExecutablesAnswerComesFirst) {
    FormBench bench;
    bench.Associate(".dxf", "FuzzCAD", "\"D:\\FuzzTools\\cad.exe\" \"%1\"");
    bench.os.shellsOwnAnswer[".dxf"] = bench.MakeFile("D:\\Other\\other.exe", "MZ");

    bench.form.Form_Load();

    EXPECT_EQ(bench.controls.Caption(Label6), "D:\\FuzzTools\\cad.exe");
}

TEST(Probe, KeepsAFileThatAlreadyBoreItsName) {
    FormBench bench;
    bench.Associate(".dxf", "DXFfile", "\"M:\\CAD\\verdal.exe\" \"%1\"");
    bench.MakeFile("C:\\WINDOWS\\DXFDUMTEST.DXF", "0\nSECTION\n");

    bench.form.Form_Load();

    EXPECT_EQ(bench.ReadFile("C:\\WINDOWS\\DXFDUMTEST.DXF"), "0\nSECTION\n");
    EXPECT_EQ(bench.controls.Caption(Label6), "M:\\CAD\\verdal.exe");
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.SFC"));
}

TEST(Probe, UsesTheTemporaryFolderWhenTheWindowsDirectoryIsClosed) {
    FormBench bench;
    bench.Associate(".dxf", "DXFfile", "\"M:\\CAD\\verdal.exe\" \"%1\"");
    bench.files.DenyCreateIn("C:\\WINDOWS");

    bench.form.Form_Load();

    EXPECT_EQ(bench.form.GetWinDir(), "C:\\WINDOWS");
    EXPECT_EQ(bench.controls.Caption(Label6), "M:\\CAD\\verdal.exe");
    EXPECT_EQ(bench.controls.Caption(Label7), "");
    EXPECT_NE(std::find(bench.log.begin(), bench.log.end(), "find C:\\TEMP\\DXFDUMTEST.DXF"), bench.log.end());
    EXPECT_FALSE(bench.files.Exists("C:\\TEMP\\DXFDUMTEST.DXF"));
    EXPECT_FALSE(bench.files.Exists("C:\\TEMP\\DXFDUMTEST.SFC"));
}

// A folder of the probe's name would make the shell name nothing, which tells
// the user that nothing opens the kind: the temporary folder takes the probe.
TEST(Probe, AFolderOfItsNameSendsTheProbeToTheTemporaryFolder) {
    FormBench bench;
    bench.Associate(".dxf", "txtfile", "\"C:\\WINDOWS\\notepad.exe\" \"%1\"");
    bench.MakeFile("C:\\WINDOWS\\DXFDUMTEST.DXF\\inside.txt", "kept");

    bench.form.Form_Load();

    EXPECT_EQ(bench.controls.Caption(Label6), "C:\\WINDOWS\\notepad.exe");
    EXPECT_EQ(bench.ReadFile("C:\\WINDOWS\\DXFDUMTEST.DXF\\inside.txt"), "kept");
    EXPECT_FALSE(bench.files.Exists("C:\\TEMP\\DXFDUMTEST.DXF"));
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.SFC"));
}

// Neither the Windows directory nor the temporary folder is ever taken for
// the root of the current drive: a failure to read either ends the program
// with its reason.
TEST(Probe, AFolderThatCannotBeReadIsAnError) {
    const struct {
        const char* name;
        std::function<void(FormBench&)> setUp;
        std::string reason;
    } cases[] = {
        {"the Windows directory", [](FormBench& b) { b.os.windowsDirectory = ""; },
         std::string(message::kNoWindowsDirectory)},
        {"the temporary folder",
         [](FormBench& b) {
             b.files.DenyCreateIn("C:\\WINDOWS");
             b.os.tempFolder = "";
         },
         "Permission denied\n" + std::string(message::kNoTempFolder)},
        {"a folder of the probe's name in both",
         [](FormBench& b) {
             b.MakeFile("C:\\WINDOWS\\DXFDUMTEST.DXF\\inside.txt");
             b.MakeFile("C:\\TEMP\\DXFDUMTEST.DXF\\inside.txt");
         },
         message::ProbeFolderInTheWay("C:\\TEMP\\DXFDUMTEST.DXF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        c.setUp(bench);
        try {
            bench.form.Form_Load();
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.what(), c.reason);
        }
        EXPECT_FALSE(bench.files.Exists("C:\\DXFDUMTEST.DXF"));
        EXPECT_FALSE(bench.files.Exists("DXFDUMTEST.DXF"));
    }
}

TEST(Probe, RaisesTheErrorWhenNoFolderTakesTheFile) {
    FormBench bench;
    bench.files.DenyCreateIn("C:\\WINDOWS");
    bench.files.DenyCreateIn("C:\\TEMP");
    EXPECT_THROW(bench.form.Form_Load(), RuntimeError);
}

}  // namespace
}  // namespace dxfsxf::test
