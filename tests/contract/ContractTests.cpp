// The same cases against the fakes and against Windows: the fakes must
// behave as the real shell, registry, file system and version reader do.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"
#include "tests/contract/ContractWorld.h"

namespace dxfsxf::test {
namespace {

// Written out as the documentation gives them: the fake and Windows must both answer so.
constexpr long kSeErrFnf = 2;       // SE_ERR_FNF
constexpr long kSeErrNoAssoc = 31;  // SE_ERR_NOASSOC

using Status = SearchResult::Status;

class Contract : public testing::Test {
protected:
    void TearDown() override {
        for (const auto& key : keys_) world_->RemoveClassesKey(key);
    }

    // A class key the test writes; removed again afterwards.
    std::string Key(const std::string& key) {
        keys_.push_back(key);
        return key;
    }

    std::unique_ptr<ContractWorld> world_ = MakeWorld();
    std::vector<std::string> keys_;
};

// Writes an association the way the program does and asks the shell for a
// document of that extension; returns what the shell names.
ShellLookup RegisterAndLookUp(ContractWorld& world, ClassesHive hive, const std::string& extension,
                              const std::string& progId, const std::string& program) {
    const std::string command = "\"" + program + "\" \"%1\"";
    const std::string commandKey = progId + "\\shell\\open\\command";
    EXPECT_EQ(world.os().SetClassesValue(hive, extension, "", RegistryText(progId)), kErrorSuccess);
    EXPECT_EQ(world.os().SetClassesValue(hive, commandKey, "", RegistryText(command)), kErrorSuccess);
    EXPECT_EQ(world.ReadClassesDefault(extension), progId);
    EXPECT_EQ(world.ReadClassesDefault(commandKey), command);
    const std::string document = world.Scratch() + "\\DXFDUMTEST" + extension;
    world.WriteFile(document, "");
    return world.os().ExecutableFor(document, world.Scratch());
}

TEST_F(Contract, ShellFindsTheProgramOfAWrittenAssociation) {
    const struct {
        const char* extension;
        const char* progId;
        const char* folder;
    } cases[] = {
        {".dxfsxfa", "DxfsxfTest.A", "CAD Tools"},
        {".dxfsxfb", "DxfsxfTest.B", "図面 ツール"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string program = world_->Scratch() + "\\" + c.folder + "\\verdal.exe";
        world_->MakeFolder(world_->Scratch() + "\\" + c.folder);
        world_->CopyFixture("fixture-none.exe", program);
        const ShellLookup found = RegisterAndLookUp(*world_, world_->TestHive(), Key(c.extension), Key(c.progId),
                                                    program);
        EXPECT_GT(found.code, 32);
        EXPECT_EQ(LowerAscii(found.executable), LowerAscii(program));
    }
}

TEST_F(Contract, UsersOwnClassesAreWrittenUnderTheUsersHive) {
    const std::string extension = Key(".dxfsxfc"), progId = Key("DxfsxfTest.C");
    const std::string commandKey = progId + "\\shell\\open\\command";
    const std::string program = world_->Scratch() + "\\図面\\verdal.exe";
    world_->MakeFolder(world_->Scratch() + "\\図面");
    world_->CopyFixture("fixture-none.exe", program);
    const std::string command = "\"" + program + "\" \"%1\"";
    ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::CurrentUserClasses, extension, "", RegistryText(progId)),
              kErrorSuccess);
    ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::CurrentUserClasses, commandKey, "", RegistryText(command)),
              kErrorSuccess);
    EXPECT_EQ(world_->ReadUserClassesDefault(extension), progId);
    EXPECT_EQ(world_->ReadUserClassesDefault(commandKey), command);

    const std::string document = world_->Scratch() + "\\DXFDUMTEST" + extension;
    world_->WriteFile(document, "");
    const ShellLookup found = world_->os().ExecutableFor(document, world_->Scratch());
    if (!world_->MergesUserClasses()) {
        // A known difference: Wine keeps HKEY_CURRENT_USER\Software\Classes out of HKEY_CLASSES_ROOT.
        // Windows merges them, the user's first
        // (https://learn.microsoft.com/windows/win32/sysinfo/merged-view-of-hkey-classes-root).
        EXPECT_EQ(found.code, kSeErrNoAssoc) << "Wine now merges the user's classes: drop this known difference";
        return;
    }
    EXPECT_GT(found.code, 32);
    EXPECT_EQ(LowerAscii(found.executable), LowerAscii(program));
}

// REG_SZ as the shell and regedit read it: UTF-16, the byte count with the NUL.
TEST_F(Contract, DefaultValuesAreStoredWithTheirTerminatingNul) {
    const std::string values[] = {"DxfsxfTest.Raw", "\"M:\\図面 ツール\\verdal.exe\" \"%1\"", ""};
    int number = 0;
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        const std::string key = Key("DxfsxfTest.Raw" + std::to_string(++number));
        ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), key, "", RegistryText(value)), kErrorSuccess);
        const auto raw = world_->ReadRawClassesValue(key, "");
        ASSERT_TRUE(raw.has_value());
        EXPECT_EQ(raw->type, kRegSz);
        const std::u16string units = Utf16Of(value);
        ASSERT_EQ(raw->bytes.size(), (units.size() + 1) * 2);
        EXPECT_EQ(raw->bytes[raw->bytes.size() - 2], 0);
        EXPECT_EQ(raw->bytes[raw->bytes.size() - 1], 0);
        for (std::size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(raw->bytes[2 * i] | raw->bytes[2 * i + 1] << 8, units[i]) << "at " << i;
    }
}

// The Open-with list: a value named after the ProgID, REG_NONE with no data, as Microsoft documents it.
TEST_F(Contract, AnOpenWithEntryIsStoredAsDocumented) {
    const std::string key = Key(".dxfsxfw") + "\\OpenWithProgids";
    ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), key, "DxfsxfTest.W", EmptyEntry()), kErrorSuccess);
    const auto raw = world_->ReadRawClassesValue(key, "DxfsxfTest.W");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->type, 0u) << "REG_NONE";
    EXPECT_TRUE(raw->bytes.empty());
    EXPECT_EQ(world_->ReadRawClassesValue(Key(".dxfsxfw"), ""), std::nullopt) << "the extension's default stays unset";
}

// What a registration puts back when a later write fails: the value as it was, or none.
TEST_F(Contract, AValueIsReadBackAsStoredAndRemoved) {
    const std::string key = Key(".dxfsxfr");
    const struct {
        const char* name;
        RegistryValue value;
    } cases[] = {
        {"", RegistryText("OtherCad.Drawing")},
        {"OtherCad.Drawing", EmptyEntry()},
        {"LegacyEntry", RegistryText("")},
        {"Binary", {3, {1, 2, 3, 0, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world_->os().ClassesValue(ClassesHive::ClassesRoot, key, c.name).status, kErrorSuccess);
        EXPECT_EQ(world_->os().ClassesValue(ClassesHive::ClassesRoot, key, c.name).value, std::nullopt);
        ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), key, c.name, c.value), kErrorSuccess);
        EXPECT_EQ(world_->os().ClassesValue(ClassesHive::ClassesRoot, key, c.name).value, c.value);
        EXPECT_EQ(world_->ReadRawClassesValue(key, c.name), c.value);
        EXPECT_EQ(world_->os().DeleteClassesValue(world_->TestHive(), key, c.name), kErrorSuccess);
        EXPECT_EQ(world_->ReadRawClassesValue(key, c.name), std::nullopt);
        EXPECT_EQ(world_->os().DeleteClassesValue(world_->TestHive(), key, c.name), kErrorSuccess)
            << "a value already gone counts as removed";
    }
    EXPECT_EQ(world_->os().DeleteClassesValue(world_->TestHive(), Key("DxfsxfTest.NoSuchKey"), ""), kErrorSuccess);
}

// The program the shell starts for a class, as the shell resolves its command.
TEST_F(Contract, TheShellNamesTheProgramOfAClass) {
    const std::string folder = world_->Scratch() + "\\Program Files\\x y";
    world_->MakeFolder(folder);
    world_->CopyFixture("fixture-none.exe", folder + "\\z.exe");
    std::string longFolder = world_->Scratch() + "\\long";
    while (Utf16Of(longFolder).size() < 300) longFolder += "\\" + std::string(40, 'd');
    world_->MakeFolder(longFolder);
    world_->CopyFixture("fixture-none.exe", longFolder + "\\verdal.exe");
    const struct {
        const char* name;
        std::string command;
        std::string program;
    } cases[] = {
        {"quoted", "\"" + folder + "\\z.exe\" \"%1\"", folder + "\\z.exe"},
        {"unquoted with blanks", folder + "\\z.exe /o %1", folder + "\\z.exe"},
        {"a path longer than a path buffer", "\"" + longFolder + "\\verdal.exe\" \"%1\"", longFolder + "\\verdal.exe"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string extension = Key(".dxfsxfe" + std::to_string(++number));
        const std::string progId = Key("DxfsxfTest.E" + std::to_string(number));
        ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), extension, "", RegistryText(progId)), kErrorSuccess);
        ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), progId + "\\shell\\open\\command", "",
                                               RegistryText(c.command)),
                  kErrorSuccess);
        EXPECT_EQ(LowerAscii(world_->os().ShellProgramOf(extension).text.value_or("")), LowerAscii(c.program));
        EXPECT_EQ(LowerAscii(world_->os().ShellProgramOf(progId).text.value_or("")), LowerAscii(c.program));
        EXPECT_EQ(world_->os().ShellCommandOf(progId).text, c.command);
    }
    // Unquoted with blanks and longer than a path buffer: the whole path or
    // nothing, never a stub. Generated: the blank in the first folder (the
    // first word short) or the last, the program there or not.
    int unquoted = 0;
    for (const bool blankFirst : {true, false})
        for (const bool there : {true, false}) {
            SCOPED_TRACE(std::string(blankFirst ? "the blank in the first folder" : "the blank in the last") +
                         (there ? ", the program there" : ", no program"));
            std::string folder = world_->Scratch() + (blankFirst ? "\\a b" : "\\long");
            while (Utf16Of(folder).size() < 300) folder += "\\" + std::string(40, 'd');
            if (!blankFirst) folder += "\\x y";
            const std::string program = folder + (there ? "\\z.exe" : "\\gone.exe");
            world_->MakeFolder(folder);
            if (there) world_->CopyFixture("fixture-none.exe", program);
            const std::string extension = Key(".dxfsxfeu" + std::to_string(++unquoted));
            const std::string progId = Key("DxfsxfTest.EU" + std::to_string(unquoted));
            ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), extension, "", RegistryText(progId)),
                      kErrorSuccess);
            ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), progId + "\\shell\\open\\command", "",
                                                   RegistryText(program + " /o %1")),
                      kErrorSuccess);
            const auto named = world_->os().ShellProgramOf(extension);
            EXPECT_EQ(LowerAscii(named.text.value_or(program)), LowerAscii(program));
        }
    EXPECT_EQ(world_->os().ShellProgramOf(Key(".dxfsxfnothing")).text, std::nullopt);
    EXPECT_EQ(world_->os().ShellCommandOf(Key("DxfsxfTest.Nothing")).text, std::nullopt);
}

// Where FindExecutable's buffer ends: the program path of a kind's command,
// quoted or not, plain or to be expanded, 255 to 262 characters long after
// expansion. The shell names it whole; where the probe may ask FindExecutable,
// the call lives and names it too (under Wine it dies at 258, quoted). Its
// buffer holds MAX_PATH characters, the NUL among them
// (https://learn.microsoft.com/windows/win32/api/shellapi/nf-shellapi-findexecutablew).
TEST_F(Contract, FindExecutableIsAskedOnlyWhereItsBufferHoldsTheProgram) {
    // A variable shorter written than expanded (%SystemRoot%), and one longer (%ProgramFiles%).
    const std::string roots[][2] = {{"C:\\", "C:\\"},
                                    {"%SystemRoot%\\", world_->os().ExpandEnvironment("%SystemRoot%") + "\\"},
                                    {"%ProgramFiles%\\", world_->os().ExpandEnvironment("%ProgramFiles%") + "\\"}};
    ASSERT_EQ(LowerAscii(roots[1][1]), "c:\\windows\\");
    ASSERT_EQ(LowerAscii(roots[2][1]), "c:\\program files\\");
    int number = 0;
    for (const bool quoted : {true, false})
        for (const auto& [writtenRoot, root] : roots)
            for (std::size_t length = 255; length <= 262; ++length) {
                const bool expandable = writtenRoot != root;
                // Unquoted, "C:\\Program Files\\" is cut at its blank: another table's case.
                if (!quoted && root.find(' ') != std::string::npos) continue;
                const std::string name = std::string(length - root.size() - 4, 'x') + ".exe";
                const std::string program = root + name;
                ASSERT_EQ(Utf16Of(program).size(), length);
                const std::string written = writtenRoot + name;
                const std::string command = quoted ? "\"" + written + "\" \"%1\"" : written + " %1";
                SCOPED_TRACE((quoted ? "quoted, " : "unquoted, ") + writtenRoot + ", " + std::to_string(length));
                const std::string extension = Key(".dxfsxfl" + std::to_string(++number));
                const std::string progId = Key("DxfsxfTest.L" + std::to_string(number));
                ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), extension, "", RegistryText(progId)),
                          kErrorSuccess);
                ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), progId + "\\shell\\open\\command", "",
                                                       RegistryText(command, expandable ? kRegExpandSz : kRegSz)),
                          kErrorSuccess);
                EXPECT_EQ(LowerAscii(world_->os().ShellProgramOf(extension).text.value_or("")), LowerAscii(program));
                EXPECT_EQ(FitsFindExecutable(program), length <= 257);
                if (!FitsFindExecutable(program)) continue;
                const std::string document = world_->Scratch() + "\\DXFDUMTEST" + extension;
                world_->WriteFile(document, "");
                const auto found = world_->ExecutableForInAChild(document);
                ASSERT_TRUE(found.has_value()) << "FindExecutable died on a path the probe would give it";
                EXPECT_GT(found->code, 32);
                EXPECT_EQ(LowerAscii(found->executable), LowerAscii(program));
            }
}

// A command whose program opens a quote and never closes it: Wine's
// FindExecutableW never returns from it (its stack overflows), so the probe
// does not ask it; the shell's own answer, the rest of the line, is read all
// the same. A quote left open after the program is no harm.
TEST_F(Contract, ACommandWhoseProgramLeavesAQuoteOpenIsNotGivenToFindExecutable) {
    world_->MakeFolder(world_->Scratch() + "\\Adv");
    const std::string program = world_->Scratch() + "\\Adv\\verdal.exe";
    world_->CopyFixture("fixture-none.exe", program);
    const struct {
        std::string command;
        bool leftOpen;
        std::string shellProgram;
    } cases[] = {
        {"\"" + program + " %1", true, program + " %1"},
        {"\"a", true, "a"},
        {"\"", true, ""},
        {"\"C:\\nothere\\x.exe", true, "C:\\nothere\\x.exe"},
        {"\"" + program + "\" \"%1", false, program},
        {"\"" + program + "\" \"%1\"", false, program},
        {program + " %1", false, program},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ProgramQuoteNeverCloses(c.command), c.leftOpen);
        const std::string extension = Key(".dxfsxfq" + std::to_string(++number));
        const std::string progId = Key("DxfsxfTest.Q" + std::to_string(number));
        ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), extension, "", RegistryText(progId)), kErrorSuccess);
        ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), progId + "\\shell\\open\\command", "",
                                               RegistryText(c.command)),
                  kErrorSuccess);
        EXPECT_EQ(world_->os().ShellCommandOf(extension).text, c.command);
        EXPECT_EQ(LowerAscii(world_->os().ShellProgramOf(extension).text.value_or("(none)")),
                  LowerAscii(c.shellProgram));
        const std::string document = world_->Scratch() + "\\DXFDUMTEST" + extension;
        world_->WriteFile(document, "");
        const auto found = world_->ExecutableForInAChild(document);
        if (c.leftOpen) {
            // A known difference: Wine's dies. Windows' is asserted to return with
            // a program or an error code; its page lists those returns
            // (https://learn.microsoft.com/windows/win32/api/shellapi/nf-shellapi-findexecutablew)
            // but says nothing of a quote left open.
            if (world_->FindExecutableDiesOnAnOpenQuote())
                EXPECT_FALSE(found.has_value())
                    << "FindExecutable now returns from a quote left open: the guard may go";
            else
                EXPECT_TRUE(found.has_value())
                    << "Windows' FindExecutable died on a quote left open: no Microsoft page states this row; "
                       "correct the table's row (docs/building.md). The program asks such a command in a child.";
            continue;
        }
        ASSERT_TRUE(found.has_value()) << "FindExecutable died on a command the probe would give it";
        EXPECT_EQ(LowerAscii(found->executable), LowerAscii(program));
    }
}

// The version as Windows really is: Windows 11 tells itself from 10 by its
// build alone (22000 and on), so the build must come through.
// FindExecutable reads win.ini's [extensions] where no class names a
// program; an extension listed there is asked about in a child.
TEST_F(Contract, WinIniListsAnExtensionOnlyWhereItHasAnEntry) {
    const std::string listed = Key(".dxfsxfw"), other = Key(".dxfsxfv");
    EXPECT_FALSE(world_->os().ProfileListsExtension(listed));
    EXPECT_TRUE(ShellMayBeAskedHere(world_->os(), listed));
    for (const std::size_t length : {1u, 600u, 1000u}) {
        SCOPED_TRACE(length);
        world_->ListInWinIni(listed, std::string(length, 'x'));
        EXPECT_TRUE(world_->os().ProfileListsExtension(listed));
        EXPECT_FALSE(ShellMayBeAskedHere(world_->os(), listed));
    }
    EXPECT_FALSE(world_->os().ProfileListsExtension(other));
}

TEST_F(Contract, TheWindowsVersionCarriesItsBuild) {
    const WindowsVersion version = world_->os().WindowsVersionNumber();
    EXPECT_GE(version.major, 6u);
    const unsigned firstBuild = version.major == 10 ? 10240u : 6000u;  // Windows 10's first; Vista's
    EXPECT_GE(version.build, firstBuild);
}

// A key whose access list denies reading is no missing key: its read fails,
// so that nothing is written over a value that could not be put back.
TEST_F(Contract, AKeyThatMayNotBeReadIsNotTakenForAMissingOne) {
    const std::string key = Key(".dxfsxfr");
    ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), key, "", RegistryText("Other.Drawing")), kErrorSuccess);
    world_->DenyReading(key);

    const ValueRead read = world_->os().ClassesValue(ClassesHive::ClassesRoot, key, "");

    EXPECT_EQ(read.status, kErrorAccessDenied);
    EXPECT_EQ(read.value, std::nullopt);
    EXPECT_EQ(world_->os().ClassesValue(ClassesHive::ClassesRoot, Key(".dxfsxfmissing"), ""), ValueRead{})
        << "a missing key is read, and holds nothing";
}

// Keys are kept as Windows keeps them: a write makes the key and those above
// it, each stays until it is removed, and only an empty one is removed.
TEST_F(Contract, KeysStayUntilRemovedAndOnlyEmptyOnesGo) {
    const std::string root = Key("DxfsxfTest.Keys");
    ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), root + "\\a\\b", "", RegistryText("x")), kErrorSuccess);
    ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), root + "\\v", "", RegistryText("kept")), kErrorSuccess);
    ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), root + "\\s\\t", "", RegistryText("below")),
              kErrorSuccess);
    ASSERT_EQ(world_->os().DeleteClassesValue(world_->TestHive(), root + "\\a\\b", ""), kErrorSuccess);

    const struct {
        std::string key;
        bool stays;
    } cases[] = {
        {root + "\\a\\b", false},  // empty: goes
        {root + "\\a", false},     // empty once its subkey went
        {root + "\\v", true},      // holds a value
        {root + "\\s", true},      // holds a subkey
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(world_->os().DeleteEmptyClassesKey(world_->TestHive(), c.key), kErrorSuccess);
        EXPECT_EQ(world_->os().ClassesKeyExists(ClassesHive::ClassesRoot, c.key), c.stays);
        EXPECT_TRUE(world_->os().ClassesKeyExists(ClassesHive::ClassesRoot, c.key.substr(0, c.key.rfind('\\'))))
            << "the key above stays";
    }
    EXPECT_EQ(world_->os().ClassesDefault(root + "\\v"), "kept");
    EXPECT_EQ(world_->os().ClassesDefault(root + "\\s\\t"), "below");
}

TEST_F(Contract, ClassesDefaultReadsWhatWasWritten) {
    const std::string key = Key("DxfsxfTest.Read") + "\\shell\\open\\command";
    const std::string command = "\"M:\\図面 ツール\\other.exe\" \"%1\"";
    ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), key, "", RegistryText(command)), kErrorSuccess);
    EXPECT_EQ(world_->os().ClassesDefault(key), command);
    EXPECT_EQ(world_->os().ClassesDefault(Key("DxfsxfTest.Missing")), std::nullopt);
}

// The user's choice, as Windows 8 and later keep it: read, and (on Windows) what the shell follows.
TEST_F(Contract, TheUsersChoiceOutranksTheClasses) {
    const std::string extension = Key(".dxfsxfu");
    const std::string chosen = world_->Scratch() + "\\chosen.exe", registered = world_->Scratch() + "\\verdal.exe";
    world_->CopyFixture("fixture-none.exe", chosen);
    world_->CopyFixture("fixture-none.exe", registered);
    ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), Key("DxfsxfTest.Chosen") + "\\shell\\open\\command", "",
                                           RegistryText("\"" + chosen + "\" \"%1\"")),
              kErrorSuccess);
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), std::nullopt);
    world_->SetUserChoice(extension, "DxfsxfTest.Older", false);
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), "DxfsxfTest.Older");
    world_->SetUserChoice(extension, "DxfsxfTest.Chosen", true);
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), "DxfsxfTest.Chosen") << "UserChoiceLatest comes first";

    const ShellLookup found = RegisterAndLookUp(*world_, world_->TestHive(), extension, Key("DxfsxfTest.U"),
                                                registered);
    EXPECT_GT(found.code, 32);
    if (!world_->FollowsUserChoice()) {
        // A known difference: Wine's shell ignores the user's choice. Windows'
        // answers with the effective default, the user's own before the machine's
        // (AL_EFFECTIVE:
        // https://learn.microsoft.com/windows/win32/api/shobjidl_core/ne-shobjidl_core-associationlevel);
        // that a choice written without its hash counts as the user's no page states.
        EXPECT_EQ(LowerAscii(found.executable), LowerAscii(registered))
            << "Wine now follows the user's choice: drop this known difference";
        return;
    }
    // No Microsoft page says that a choice written without its hash outranks the classes.
    EXPECT_EQ(LowerAscii(found.executable), LowerAscii(chosen))
        << "Windows answered " << found.executable << " (code " << found.code
        << "): no Microsoft page states this row; correct the table's row (docs/building.md)";
}

// An empty or non-string ProgId is no choice; the older key then counts.
TEST_F(Contract, AnEmptyOrNumberChoiceIsNoChoice) {
    const std::string extension = Key(".dxfsxfv");
    world_->SetUserChoice(extension, "", true);
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), std::nullopt) << "empty";
    world_->SetUserChoiceNumber(extension, false);
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), std::nullopt) << "a number";
    world_->SetUserChoice(extension, "DxfsxfTest.Older", false);
    EXPECT_EQ(world_->os().UserChoiceProgId(extension), "DxfsxfTest.Older");
}

TEST_F(Contract, TheShellHearsOfChangedAssociations) {
    world_->ListenForAssociationChanges();
    EXPECT_EQ(world_->AssociationChangesSeen(), 0);
    world_->os().NotifyAssociationsChanged();
    EXPECT_EQ(world_->AssociationChangesSeen(), 1);
}

TEST_F(Contract, ShellNamesNoProgram) {
    const std::string withProgIdOnly = Key(".dxfsxfp");
    ASSERT_EQ(
        world_->os().SetClassesValue(world_->TestHive(), withProgIdOnly, "", RegistryText(Key("DxfsxfTest.NoCommand"))),
        kErrorSuccess);
    const struct {
        const char* name;
        bool create;
        long code;
    } cases[] = {
        {"drawing.dxfsxfnone", true, kSeErrNoAssoc},
        {"drawing.dxfsxfp", true, kSeErrNoAssoc},  // ProgID without a command
        {"missing.dxfsxfnone", false, kSeErrFnf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document = world_->Scratch() + "\\" + c.name;
        if (c.create) world_->WriteFile(document, "");
        const ShellLookup found = world_->os().ExecutableFor(document, world_->Scratch());
        EXPECT_EQ(found.code, c.code);
        EXPECT_EQ(found.executable, "");
    }
}

// The probe's file is there, empty and visible to the shell, while it is held, and goes with it.
TEST_F(Contract, ProbeFileIsThereWhileHeldAndGoesWithIt) {
    const std::string probe = world_->Scratch() + "\\DXFDUMTEST.DXF";
    ProbeCreation file = world_->os().CreateProbeFile(probe);
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_NE(file.hold, nullptr) << "created by the probe";
    const ShellLookup seen = world_->os().ExecutableFor(probe, world_->Scratch());
    EXPECT_NE(seen.code, kSeErrFnf) << "the shell sees it";
    file.hold.reset();
    EXPECT_EQ(world_->ReadFile(probe), std::nullopt);
}

TEST_F(Contract, FileThatWasThereIsLeftAsItWas) {
    const std::string probe = world_->Scratch() + "\\DXFDUMTEST.SFC";
    world_->WriteFile(probe, "ISO-10303-21;\r\n");
    ProbeCreation file = world_->os().CreateProbeFile(probe);
    EXPECT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.hold, nullptr) << "never opened to be deleted";
    file = {};
    EXPECT_EQ(world_->ReadFile(probe), "ISO-10303-21;\r\n");
}

// A folder that bears the probe's name is no file to ask the shell about: the
// probe goes elsewhere, and the folder stays as it is.
TEST_F(Contract, AFolderOfTheProbesNameTakesNoProbe) {
    const std::string probe = world_->Scratch() + "\\DXFDUMTEST.DXF";
    world_->MakeFolder(probe);
    world_->WriteFile(probe + "\\inside.txt", "kept");
    ProbeCreation file = world_->os().CreateProbeFile(probe);
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.folder) << "the box names it as a folder";
    EXPECT_FALSE(file.error.empty());
    file = {};
    EXPECT_EQ(world_->ReadFile(probe + "\\inside.txt"), "kept");
}

TEST_F(Contract, FileInAMissingFolderCannotBeCreated) {
    const ProbeCreation file = world_->os().CreateProbeFile(world_->Scratch() + "\\no such folder\\DXFDUMTEST.DXF");
    EXPECT_FALSE(file.ok);
    EXPECT_FALSE(file.folder);
    EXPECT_FALSE(file.error.empty());
}

TEST_F(Contract, TreeSearchFindsTheFileWhereverItLies) {
    const struct {
        const char* folder;  // under the case's own root
        const char* onDisk;
        const char* searched;
    } cases[] = {
        {"Program Files\\CAD Soft 3", "verdal.exe", "verdal.exe"},
        {"図面\\ベルダル", "QUINOR.exe", "QUINOR.exe"},
        {"upper", "VERDAL.EXE", "verdal.exe"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string root = world_->Scratch() + "\\case " + std::to_string(++number);
        world_->MakeFolder(root + "\\" + c.folder);
        world_->MakeFolder(root + "\\empty folder");
        const std::string placed = root + "\\" + c.folder + "\\" + c.onDisk;
        world_->WriteFile(placed, "MZ");
        world_->WriteFile(placed + ".txt", "");
        const auto found = Found(world_->os().SearchTree(root + "\\", c.searched, {}));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(LowerAscii(*found), LowerAscii(placed));
    }
}

TEST_F(Contract, TreeSearchStartsWithTheRootAsGiven) {
    world_->MakeFolder(world_->Scratch() + "\\deep\\er");
    world_->WriteFile(world_->Scratch() + "\\deep\\er\\QUINOR.exe", "MZ");
    const auto found = Found(world_->os().SearchTree(world_->ScratchRoot(), "QUINOR.exe", {}));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->substr(0, 3), world_->ScratchRoot());
    EXPECT_EQ(LowerAscii(*found), LowerAscii(world_->Scratch() + "\\deep\\er\\QUINOR.exe"));
}

TEST_F(Contract, TreeSearchFindsNothing) {
    world_->MakeFolder(world_->Scratch() + "\\empty");
    world_->WriteFile(world_->Scratch() + "\\empty\\verdal.exe.txt", "");
    EXPECT_EQ(world_->os().SearchTree(world_->Scratch() + "\\", "verdal.exe", {}).status, Status::NotFound);
}

// A path this long no 260-character buffer holds: it is neither reported nor searched below.
TEST_F(Contract, TreeSearchPassesOverWhatNoPathBufferHolds) {
    enum class Finds { Nothing, TheShortCopy, TheLongOne };
    const struct {
        const char* name;
        const char* folderName;  // repeated until the path is long enough; none: one folder, padded
        std::size_t length;      // of the file's full path, in UTF-16 units
        Finds finds;
    } cases[] = {
        {"a path of 300 characters", "ロングフォルダ名", 300, Finds::Nothing},
        {"a path of 300 characters beside a short one", "long folder", 300, Finds::TheShortCopy},
        {"300 nested folders", "d", 300 * 2, Finds::Nothing},
        {"a file that ends past 260 characters in a folder that does not", nullptr, 261, Finds::Nothing},
        {"a file of exactly 260 characters", nullptr, 260, Finds::TheLongOne},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = world_->Scratch() + "\\long " + std::to_string(++number);
        std::string folder = root;
        if (c.folderName) {
            while (Utf16Of(folder + "\\verdal.exe").size() < c.length) folder += std::string("\\") + c.folderName;
        } else {
            folder += "\\" + std::string(c.length - Utf16Of(root + "\\\\verdal.exe").size(), 'x');
        }
        world_->MakeFolder(folder);
        const std::string placed = folder + "\\verdal.exe";
        world_->WriteFile(placed, "MZ");
        ASSERT_EQ(world_->ReadFile(placed), "MZ") << "the fixture could not be made";
        ASSERT_GE(Utf16Of(placed).size(), c.length);
        const std::string shortPath = root + "\\short\\verdal.exe";
        if (c.finds == Finds::TheShortCopy) {
            world_->MakeFolder(root + "\\short");
            world_->WriteFile(shortPath, "MZ");
        }
        const auto found = Found(world_->os().SearchTree(root + "\\", "verdal.exe", {}));
        switch (c.finds) {
            case Finds::Nothing: EXPECT_EQ(found, std::nullopt); break;
            case Finds::TheShortCopy: EXPECT_EQ(found, shortPath); break;
            case Finds::TheLongOne: EXPECT_EQ(found, placed); break;
        }
    }
}

TEST_F(Contract, TreeSearchDoesNotFollowLinksThatLoop) {
    const auto loops = world_->LoopingTree();
    if (!loops) GTEST_SKIP() << "no tree with looping links was prepared";
    // Following both links would double the folders at every level.
    std::size_t folders = 0;
    const auto bounded = [&](std::size_t searched) {
        folders = searched;
        return searched < 10000;
    };
    EXPECT_EQ(world_->os().SearchTree(*loops + "\\", "verdal.exe", bounded).status, Status::NotFound);
    EXPECT_LT(folders, 10u) << "the walk went round the links";
    const auto found = Found(world_->os().SearchTree(*loops + "\\", "QUINOR.exe", bounded));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(LowerAscii(*found), LowerAscii(*loops + "\\c\\QUINOR.exe"));
}

TEST_F(Contract, TreeSearchOfADriveMappedToNothingCannotRead) {
    const auto root = world_->UnmappedRoot();
    if (!root) GTEST_SKIP() << "no drive mapped to nothing was prepared";
    EXPECT_EQ(world_->os().SearchTree(*root, "verdal.exe", {}).status, Status::Unreadable);
}

// The drive's folder taken away during the walk: the search says it could not finish.
TEST_F(Contract, TreeSearchOfADriveThatVanishesCannotFinish) {
    const auto root = world_->VanishingRoot();
    if (!root) GTEST_SKIP() << "no drive that may vanish was prepared";
    for (const char* folder : {"a\\1", "a\\2", "b\\1", "b\\2", "c"}) world_->MakeFolder(*root + folder);
    world_->WriteFile(*root + "c\\verdal.exe", "MZ");
    int yields = 0;
    const SearchResult result = world_->os().SearchTree(*root, "verdal.exe", [&](std::size_t) {
        if (++yields == 2) world_->MakeDriveVanish();
        world_->LetTimePass(60);  // so that the walk yields again at its next step
        return true;
    });
    EXPECT_EQ(result.status, Status::Unreadable);
    EXPECT_EQ(result.path, "");
}

// One folder of many entries: the walk yields within it too, however slow each pass is.
TEST_F(Contract, TreeSearchYieldsWithinAFlatFolder) {
    const std::string root = world_->Scratch() + "\\flat";
    world_->MakeFolder(root);
    constexpr int kFiles = 20;
    for (int file = 0; file < kFiles; ++file)
        world_->WriteFile(root + "\\drawing " + std::to_string(file) + ".dxf", "");
    int yields = 0;
    const SearchResult result = world_->os().SearchTree(root + "\\", "verdal.exe", [&](std::size_t) {
        ++yields;
        // A pass longer than the walk waits between yields, whatever the steps
        // of the system's clock (16 ms under Wine).
        world_->LetTimePass(60);
        return true;
    });
    EXPECT_EQ(result.status, Status::NotFound);
    EXPECT_GE(yields, kFiles) << "a walk that yields only on entering a folder stalls the window here";
}

// The walk yields from its first folder on, counting the folders, and stops when told.
TEST_F(Contract, TreeSearchStopsWhenItsYieldSaysSo) {
    const std::string root = world_->Scratch() + "\\stop";
    world_->MakeFolder(root + "\\a\\b\\c\\d\\e");
    world_->WriteFile(root + "\\a\\b\\c\\d\\e\\verdal.exe", "MZ");
    std::vector<std::size_t> counts;
    const auto found = world_->os().SearchTree(root + "\\", "verdal.exe", [&](std::size_t folders) {
        counts.push_back(folders);
        world_->LetTimePass(30);  // as a pump pass may take
        return counts.size() < 3;
    });
    EXPECT_EQ(found.status, Status::Stopped);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_GE(counts[0], 1u);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
}

TEST_F(Contract, VersionOfTheFixturePrograms) {
    const struct {
        const char* fixture;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> words;
        std::optional<std::string> description;
    } cases[] = {
        {"fixture-3.51.0.0.exe", std::pair{3u << 16 | 51u, 0u}, "dxfsxf test fixture"},
        {"fixture-32768.1.2.3.exe", std::pair{32768u << 16 | 1u, 2u << 16 | 3u}, "dxfsxf test fixture"},
        // Its strings lie only under 041103A4, as its translation 0x0411/932 names them.
        {"fixture-shift-jis.exe", std::pair{3u << 16 | 51u, 0u}, "Verdal CAD 932"},
        {"fixture-none.exe", std::nullopt, std::nullopt},
        // The same bytes as the two below, but sound; no string table.
        {"fixture-raw-3.51.0.0.exe", std::pair{3u << 16 | 51u, 0u}, std::nullopt},
        {"fixture-no-signature.exe", std::nullopt, std::nullopt},
        {"fixture-short-record.exe", std::nullopt, std::nullopt},
        // Its resource entry points past the end of the file.
        {"fixture-3.51.0.0-beyond-the-file.exe", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string placed = world_->Scratch() + "\\バージョン " + c.fixture;
        world_->CopyFixture(c.fixture, placed);
        EXPECT_EQ(world_->os().FileDescriptionOf(placed), c.description);
        const VersionRead version = world_->os().FileVersionOf(placed);
        ASSERT_EQ(version.status, c.words ? VersionRead::Status::Read : VersionRead::Status::None);
        if (!c.words) continue;
        EXPECT_EQ(version.version.fileVersionMS, c.words->first);
        EXPECT_EQ(version.version.fileVersionLS, c.words->second);
    }
}

TEST_F(Contract, VersionOfAFileThatIsNoProgram) {
    const std::string text = world_->Scratch() + "\\verdal.exe";
    world_->WriteFile(text, "not a program");
    EXPECT_EQ(world_->os().FileVersionOf(text), VersionRead{});
    EXPECT_EQ(world_->os().FileVersionOf(world_->Scratch() + "\\nothere.exe"), VersionRead{});
}

// A program another holds open without sharing it is there, but its version
// cannot be read now: that is not a program without a version.
TEST_F(Contract, AVersionThatCannotBeReadNowIsNotNone) {
    const std::string program = world_->Scratch() + "\\held\\verdal.exe";
    world_->MakeFolder(world_->Scratch() + "\\held");
    world_->CopyFixture("fixture-3.51.0.0.exe", program);
    world_->HoldOpenWithoutSharing(program);
    EXPECT_TRUE(world_->os().IsFile(program));
    EXPECT_EQ(world_->os().FileVersionOf(program).status, VersionRead::Status::Unreadable);
}

// Paths compare as Windows compares file names: every letter's case, not only ASCII's, and nothing more.
// One file by its identity (the volume's serial number and the file index),
// whatever the spelling of its path; a copy is another file; a name that is
// no file cannot tell.
TEST_F(Contract, OneFileWhateverItsSpelling) {
    const std::string folder = world_->Scratch() + "\\CAD Tools Folder";
    world_->MakeFolder(folder);
    const std::string program = folder + "\\verdal.exe", copy = world_->Scratch() + "\\verdal.exe";
    world_->CopyFixture("fixture-none.exe", program);
    world_->CopyFixture("fixture-none.exe", copy);
    const auto shortFolder = world_->ShortNameOf(folder);
    if (!shortFolder) {
        // Wine makes short names everywhere; a Windows volume may keep none (fsutil 8dot3name query).
        ASSERT_FALSE(world_->UnderWine()) << "Wine gave no short name";
        GTEST_SKIP() << "the test drive's volume keeps no 8.3 names";
    }
    const struct {
        std::string name, path;
        std::optional<bool> same;
    } cases[] = {
        {"itself", program, true},
        {"in other letter case", LowerAscii(program), true},
        {"by its folder's short name", *shortFolder + "\\verdal.exe", true},
        {"with \\\\?\\ in front", "\\\\?\\" + program, true},
        {"a copy", copy, false},
        {"a name that is no file", folder + "\\gone.exe", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world_->os().SameFile(program, c.path), c.same);
    }
    // Through another letter onto the same folder: the same volume serial and
    // file index, which name one file on the computer
    // (https://learn.microsoft.com/windows/win32/api/fileapi/ns-fileapi-by_handle_file_information).
    if (const auto other = world_->ScratchThroughAnotherLetter())
        EXPECT_EQ(world_->os().SameFile(program, *other + "\\CAD Tools Folder\\verdal.exe"), true);
    else
        ADD_FAILURE() << "no second drive letter onto the scratch folder was prepared";
}

TEST_F(Contract, FileNamesCompareAsWindowsComparesThem) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"t:\\CAD\\verdal.exe", "T:\\cad\\VERDAL.EXE", true},
        {"t:\\\u00C4rger\\verdal.exe", "t:\\\u00E4rger\\verdal.exe", true},
        {"t:\\\u0141\u00F3d\u017A\\v.exe", "t:\\\u0142\u00D3D\u0179\\V.EXE", true},
        {"t:\\\u0427\u0435\u0440\u0442\u0451\u0436", "t:\\\u0447\u0415\u0420\u0422\u0401\u0416", true},
        {"t:\\\u03A3\u03C7\u03AD\u03B4\u03B9\u03BF", "t:\\\u03C3\u03A7\u03AD\u0394\u0399\u039F", true},
        {"t:\\\u56F3\u9762\\a.exe", "t:\\\u56F3\u9762\\A.EXE", true},
        {"t:\\stra\u00DFe", "t:\\STRASSE", false},
        {"t:\\\uFF21", "t:\\\uFF41", true},
        {"t:\\a.exe", "t:\\a.exe ", false},
        {"t:\\a\\verdal.exe", "t:\\b\\verdal.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(world_->os().SameFileName(c.a, c.b), c.same);
        EXPECT_EQ(world_->os().SameFileName(c.b, c.a), c.same);
    }
}

}  // namespace
}  // namespace dxfsxf::test
