// A click on a kind's 実行 button, through the window: the found program registered, or refused, and leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/Captions.h"
#include "app/Messages.h"
#include "app/Text.h"
#include "platform/TextUnits.h"
#include "tests/unit/FormBench.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using Hive = fake::FakeRegistry::Hive;

struct Row {
    const char* name;
    void (Formdxfsxf::*click)();
    std::string extension, progId, commandKey, openWithKey;
    ControlId label, button;
    ControlId otherButton;
    ControlId otherLabel;
};

const Row kRows[] = {
    {"DXF", &Formdxfsxf::Command2_Click, ".dxf", "DXFfile", "DXFfile\\shell\\open\\command", ".dxf\\OpenWithProgids",
     Label6, Command2, Command3, Label7},
    {"SFC", &Formdxfsxf::Command3_Click, ".sfc", "SXFfile", "SXFfile\\shell\\open\\command", ".sfc\\OpenWithProgids",
     Label7, Command3, Command2, Label6},
};

const RegistryValue kOpenWithEntry{0, {}};  // REG_NONE, no data

// The values of a hive; a key left with none (as a refused write leaves one) holds nothing.
fake::FakeRegistry::Keys ValuesOf(const fake::FakeRegistry& registry, Hive hive) {
    auto keys = registry.All(hive);
    std::erase_if(keys, [](const auto& key) { return key.second.empty(); });
    return keys;
}

// Finds verdal 3.51 at path, so that both buttons are enabled.
void SearchFound(FormBench& bench, const std::string& path) {
    bench.PlaceProgram(path, Version(3, 51, 0, 0));
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;
    bench.form.Command1_Click();
    ASSERT_TRUE(bench.controls.Enabled(Command2));
    ASSERT_TRUE(bench.controls.Enabled(Command3));
}

TEST(Register, WritesBothDefaultValuesAndShowsTheNewOpener) {
    const char* paths[] = {"M:\\CAD\\verdal.exe", "M:\\Program Files\\CAD 2\\verdal.exe",
                           "M:\\図面ソフト\\ベルダル 3\\verdal.exe"};
    for (const Row& row : kRows) {
        for (const char* path : paths) {
            SCOPED_TRACE(testing::Message() << row.name << " " << path);
            FormBench bench;
            SearchFound(bench, path);
            const std::string found = bench.controls.Caption(Label4);
            const std::string command = BuildOpenCommand(found);

            (bench.form.*row.click)();

            EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, row.extension), row.progId);
            EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, row.commandKey), command);
            EXPECT_EQ(bench.os.registry.Value(ClassesHive::ClassesRoot, row.openWithKey, row.progId), kOpenWithEntry)
                << "listed for Settings and the Open-with dialog";
            EXPECT_EQ(bench.os.registry.WriteCount(), 3u) << "no other key or value";
            EXPECT_EQ(bench.os.associationNotifications, 1);

            EXPECT_EQ(bench.controls.Caption(row.label), found);
            EXPECT_EQ(bench.controls.BackColor(row.label), kWhite);
            EXPECT_FALSE(bench.controls.Enabled(row.button));
            EXPECT_TRUE(bench.controls.Enabled(row.otherButton)) << "the other row is left alone";
            EXPECT_EQ(bench.controls.BackColor(row.otherLabel), kGrey);
            EXPECT_TRUE(bench.toolkit.messages.empty());
        }
    }
}

// A folder name may hold a right-to-left override: the fields show its code,
// and the registration writes the path as the file system names it.
TEST(Register, APathWithABidirectionalControlShowsItsCodeAndIsWrittenAsItIs) {
    FormBench bench;
    SearchFound(bench, "M:\\CAD \u202Eexe.\\verdal.exe");
    EXPECT_EQ(bench.controls.Caption(Label4), "m:\\CAD <U+202E>exe.\\verdal.exe");
    EXPECT_EQ(bench.controls.Caption(Label1), "3.51.0.0");

    bench.form.Command2_Click();

    EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, "DXFfile\\shell\\open\\command"),
              BuildOpenCommand("m:\\CAD \u202Eexe.\\verdal.exe"));
    EXPECT_EQ(bench.controls.Caption(Label6), "m:\\CAD <U+202E>exe.\\verdal.exe");
    EXPECT_TRUE(bench.toolkit.messages.empty()) << "in force: no box";
}

// The program moved or removed between the search and 実行: nothing is
// written, a box says so, and the kind's 実行 waits for the next search.
TEST(Register, AProgramGoneSinceTheSearchIsNotWritten) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        FormBench bench;
        SearchFound(bench, "M:\\CAD\\verdal.exe");
        std::filesystem::remove(bench.files.HostPath("M:\\CAD\\verdal.exe"));
        const std::size_t writes = bench.os.registry.WriteCount();

        (bench.form.*row.click)();

        EXPECT_EQ(bench.os.registry.WriteCount(), writes);
        ASSERT_EQ(bench.toolkit.messages.size(), 1u);
        EXPECT_EQ(bench.toolkit.messages[0].title, kRegistrationTitle);
        EXPECT_EQ(bench.toolkit.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(bench.toolkit.messages[0].prompt, message::ProgramGone("m:\\CAD\\verdal.exe"));
        EXPECT_FALSE(bench.controls.Enabled(row.button));
        EXPECT_TRUE(bench.controls.Enabled(row.otherButton));
        EXPECT_EQ(bench.os.associationNotifications, 0);
    }
}

// Held open without sharing by another program since the search, the found
// program's version cannot be read now: SFC, which needs it, says so and to
// try again, writes nothing, and keeps its button for the next try, which
// writes. DXF takes any version and is written at once.
TEST(Register, AVersionThatCannotBeReadNowLeavesTheButtonForAnotherTry) {
    FormBench bench;
    SearchFound(bench, "M:\\CAD\\verdal.exe");
    bench.os.heldWithoutSharing.insert("m:\\cad\\verdal.exe");
    const std::size_t writes = bench.os.registry.WriteCount();

    bench.form.Command3_Click();

    EXPECT_EQ(bench.os.registry.WriteCount(), writes);
    ASSERT_EQ(bench.toolkit.messages.size(), 1u);
    EXPECT_EQ(bench.toolkit.messages[0].title, kRegistrationTitle);
    const std::string& said = bench.toolkit.messages[0].prompt;
    EXPECT_EQ(said, message::VersionUnreadable("m:\\CAD\\verdal.exe", kRunCaption));
    EXPECT_NE(said.find("読み取れませんでした"), std::string::npos);
    EXPECT_NE(said.find("もう一度「実行」"), std::string::npos);
    EXPECT_TRUE(bench.controls.Enabled(Command3));
    EXPECT_EQ(bench.controls.Caption(Label1), "3.51.0.0");

    bench.form.Command2_Click();
    EXPECT_EQ(bench.os.registry.ClassesDefault(".dxf"), "DXFfile");
    EXPECT_EQ(bench.toolkit.messages.size(), 1u);

    bench.os.heldWithoutSharing.clear();
    bench.form.Command3_Click();
    EXPECT_EQ(bench.os.registry.ClassesDefault(".sfc"), "SXFfile");
}

// A search whose found program cannot be read for its version says so, and
// registers SFC, which needs the version, only once a search reads it; DXF
// takes any version.
TEST(Search, AVersionThatCannotBeReadIsSaidAndNotTakenForNone) {
    FormBench bench;
    bench.PlaceProgram("M:\\CAD\\verdal.exe", Version(3, 51, 0, 0));
    bench.os.heldWithoutSharing.insert("m:\\cad\\verdal.exe");
    bench.form.Form_Load();
    bench.controls.selectedDrive = 2;

    bench.form.OnClick(Command1);

    EXPECT_EQ(bench.controls.Caption(Label4), "m:\\CAD\\verdal.exe");
    EXPECT_EQ(bench.controls.Caption(Label1), "");
    EXPECT_TRUE(bench.controls.Enabled(Command2));
    EXPECT_FALSE(bench.controls.Enabled(Command3));
    ASSERT_EQ(bench.toolkit.messages.size(), 1u);
    EXPECT_EQ(bench.toolkit.messages[0].title, kSearchResultTitle);
    EXPECT_EQ(bench.toolkit.messages[0].prompt, message::VersionUnreadable("m:\\CAD\\verdal.exe", kSearchCaption));

    bench.os.heldWithoutSharing.clear();
    bench.form.OnClick(Command1);
    EXPECT_EQ(bench.controls.Caption(Label1), "3.51.0.0");
    EXPECT_TRUE(bench.controls.Enabled(Command3));
}

TEST(Register, AgainOverwritesWithTheSameTexts) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        FormBench bench;
        SearchFound(bench, "M:\\CAD\\verdal.exe");
        (bench.form.*row.click)();
        bench.form.Command1_Click();
        (bench.form.*row.click)();
        EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, row.commandKey),
                  BuildOpenCommand("m:\\CAD\\verdal.exe"));
        EXPECT_EQ(bench.os.registry.WriteCount(), 6u);
    }
}

// The program the extension named stays in the kind's Open-with list, one click away in Settings.
TEST(Register, TakesTheExtensionFromAnotherProgIdAndKeepsTheWayBack) {
    enum class Earlier { WithCommand, WithoutCommand, ListedAlready, OursAlready };
    const struct {
        const char* name;
        Earlier earlier;
        std::size_t writes;
        std::optional<RegistryValue> entry;  // OtherCad.Drawing in the Open-with list afterwards
    } cases[] = {
        {"another program's ProgID", Earlier::WithCommand, 4, kOpenWithEntry},
        {"a ProgID with no command opens nothing", Earlier::WithoutCommand, 3, std::nullopt},
        {"listed already: left as it is", Earlier::ListedAlready, 3, RegistryText("")},
        {"our own ProgID", Earlier::OursAlready, 3, std::nullopt},
    };
    for (const Row& row : kRows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << row.name << " " << c.name);
            FormBench bench;
            using enum fake::FakeRegistry::Hive;
            bench.os.registry.Put(MachineClasses, row.extension,
                                  c.earlier == Earlier::OursAlready ? row.progId : "OtherCad.Drawing");
            if (c.earlier != Earlier::WithoutCommand)
                bench.os.registry.Put(MachineClasses, "OtherCad.Drawing\\shell\\open\\command",
                                      "\"C:\\Other\\other.exe\" \"%1\"");
            if (c.earlier == Earlier::ListedAlready)
                bench.os.registry.SetValue(ClassesHive::ClassesRoot, row.openWithKey, "OtherCad.Drawing",
                                           RegistryText(""));
            SearchFound(bench, "M:\\CAD\\verdal.exe");
            const std::size_t before = bench.os.registry.WriteCount();

            (bench.form.*row.click)();

            EXPECT_EQ(bench.os.registry.ClassesDefault(row.extension), row.progId);
            EXPECT_EQ(bench.os.registry.Value(ClassesHive::ClassesRoot, row.openWithKey, row.progId), kOpenWithEntry);
            EXPECT_EQ(bench.os.registry.Value(ClassesHive::ClassesRoot, row.openWithKey, "OtherCad.Drawing"), c.entry);
            EXPECT_EQ(bench.os.registry.WriteCount() - before, c.writes);
            if (c.earlier != Earlier::WithoutCommand) {
                EXPECT_EQ(bench.os.registry.ClassesDefault("OtherCad.Drawing\\shell\\open\\command"),
                          "\"C:\\Other\\other.exe\" \"%1\"");
            }
            EXPECT_EQ(bench.controls.Caption(row.label), "m:\\CAD\\verdal.exe");
        }
    }
}

// A write refused partway (a volatile key refuses a lasting subkey): every
// value written before it is put back, so the user's own opener stays in force.
TEST(Register, AWriteRefusedPartwayPutsEveryValueBack) {
    for (const Row& row : kRows) {
        for (std::size_t refused = 1; refused <= 5; ++refused) {
            SCOPED_TRACE(testing::Message() << row.name << ", write " << refused << " refused");
            FormBench bench;
            bench.Associate(row.extension, "UserCAD", "\"C:\\UserCAD\\usercad.exe\" \"%1\"");
            bench.os.registry.Put(Hive::MachineClasses, row.commandKey, "\"C:\\Old\\old.exe\" \"%1\"");
            SearchFound(bench, "M:\\CAD\\verdal.exe");
            const auto machine = ValuesOf(bench.os.registry, Hive::MachineClasses);
            const auto user = ValuesOf(bench.os.registry, Hive::UserClasses);
            bench.os.registry.refusedWrites = {bench.os.registry.WriteCount() + refused};

            (bench.form.*row.click)();

            // Four writes: the command, the extension, our entry and UserCAD's in the Open-with list.
            if (refused == 5) {
                EXPECT_EQ(bench.os.registry.ClassesDefault(row.extension), row.progId);
                EXPECT_TRUE(bench.toolkit.messages.empty());
                continue;
            }
            EXPECT_EQ(ValuesOf(bench.os.registry, Hive::MachineClasses), machine) << "not all was put back";
            EXPECT_EQ(ValuesOf(bench.os.registry, Hive::UserClasses), user);
            EXPECT_EQ(bench.controls.Caption(row.label), "C:\\UserCAD\\usercad.exe") << "still in force";
            EXPECT_EQ(bench.controls.BackColor(row.label), kWhite);
            EXPECT_FALSE(bench.controls.Enabled(row.button));
            EXPECT_EQ(bench.os.associationNotifications, 0);
            const std::string where[] = {row.commandKey, row.extension, row.openWithKey, row.openWithKey};
            ASSERT_EQ(bench.toolkit.messages.size(), 1u);
            EXPECT_EQ(bench.toolkit.messages[0].title, kRegistrationTitle);
            EXPECT_EQ(bench.toolkit.messages[0].icon, MessageIcon::Warning);
            EXPECT_EQ(
                bench.toolkit.messages[0].prompt,
                message::WriteFailed(row.name, "HKEY_CLASSES_ROOT\\" + where[refused - 1], "エラー 1021", true, false));
        }
    }
}

// Another program may write into a key the registration made before a
// refused write is undone: that key and its value stay, and so does every
// key above it; the made keys that hold nothing go, deepest first.
TEST(Register, AMadeKeyThatAnotherProgramFilledMeanwhileStays) {
    FormBench bench;
    SearchFound(bench, "M:\\CAD\\verdal.exe");
    const std::size_t first = bench.os.registry.WriteCount() + 1;  // the command, which makes DXFfile and below
    bench.os.registry.refusedWrites = {first + 1};                 // the extension
    bench.os.registry.beforeWrite = [&](std::size_t write) {
        if (write == first + 1) bench.os.registry.Put(Hive::MachineClasses, "DXFfile\\shell", "view");
    };

    bench.form.Command2_Click();

    EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, "DXFfile\\shell"), "view");
    EXPECT_TRUE(bench.os.ClassesKeyExists(ClassesHive::ClassesRoot, "DXFfile"));
    EXPECT_FALSE(bench.os.ClassesKeyExists(ClassesHive::ClassesRoot, "DXFfile\\shell\\open")) << "made, and empty";
    EXPECT_FALSE(bench.os.ClassesKeyExists(ClassesHive::ClassesRoot, "DXFfile\\shell\\open\\command"));
    EXPECT_EQ(bench.os.registry.ClassesDefault(".dxf"), std::nullopt);
}

// A refused write leaves both hives exactly as they were: every key, value
// and type, with the keys the registration made taken away again, also
// those a refused write made before its value was refused; where a value
// cannot be put back, the box says so.
TEST(Register, AWriteRefusedPartwayLeavesBothHivesExactlyAsTheyWere) {
    const RegistryValue expandable = RegistryText("\"%ProgramFiles%\\Old\\old.exe\" \"%1\"", kRegExpandSz);
    const RegistryValue binary{3, {1, 2, 3}};  // REG_BINARY
    const RegistryValue none{0, {7}};          // REG_NONE with data
    const std::string extension = "HKEY_CLASSES_ROOT\\.dxf", openWith = "HKEY_CLASSES_ROOT\\.dxf\\OpenWithProgids";
    const struct {
        const char* name;
        std::function<void(FormBench&)> before;
        std::vector<std::size_t> refused;  // counted from the first write of the registration
        std::string where;                 // as the box names it
        bool restored = true;
        bool reading = false;  // the value there could not be read
    } cases[] = {
        {.name = "no key was there: the command's keys go again",
         .before = [](FormBench&) {},
         .refused = {2},
         .where = extension},
        {.name = "no key was there, the Open-with list refused",
         .before = [](FormBench&) {},
         .refused = {3},
         .where = openWith},
        {.name = "an empty key of another program's stays",
         .before =
             [](FormBench& b) {
                 b.os.registry.SetValue(ClassesHive::ClassesRoot, "DXFfile\\shell", "x", {});
                 b.os.registry.DeleteValue(ClassesHive::ClassesRoot, "DXFfile\\shell", "x");
             },
         .refused = {2},
         .where = extension},
        {.name = "an expandable command comes back expandable",
         .before =
             [&](FormBench& b) {
                 b.os.registry.SetValue(ClassesHive::ClassesRoot, "DXFfile\\shell\\open\\command", "", expandable);
             },
         .refused = {2},
         .where = extension},
        {.name = "a binary extension default comes back binary",
         .before = [&](FormBench& b) { b.os.registry.SetValue(ClassesHive::ClassesRoot, ".dxf", "", binary); },
         .refused = {3},
         .where = openWith},
        {.name = "an Open-with entry with data comes back with it",
         .before =
             [&](FormBench& b) {
                 b.Associate(".dxf", "UserCAD", "\"C:\\UserCAD\\usercad.exe\" \"%1\"");  // a fourth write: its entry
                 b.os.registry.SetValue(ClassesHive::ClassesRoot, ".dxf\\OpenWithProgids", "DXFfile", none);
             },
         .refused = {4},
         .where = openWith},
        // 1: refused by the machine, 2: the user's, 3: the extension
        {.name = "the machine's classes refused: the user's end as they were",
         .before =
             [](FormBench& b) {
                 b.os.registry.Put(Hive::MachineClasses, "DXFfile\\shell\\open\\command",
                                   "\"C:\\Old\\old.exe\" \"%1\"");
                 b.os.registry.machineWritable = false;
             },
         .refused = {3},
         .where = extension},
        {.name = "a put-back refused is said",
         .before = [](FormBench&) {},
         .refused = {2, 3},
         .where = extension,
         .restored = false},
        {.name = "a key the registration made that may not be taken away is said",
         .before = [](FormBench& b) { b.os.registry.undeletableKeys.insert("dxffile\\shell\\open\\command"); },
         .refused = {2},
         .where = extension,
         .restored = false},
        {.name = "an earlier value that cannot be read is not written over",
         .before =
             [](FormBench& b) {
                 b.Associate(".dxf", "UserCAD", "\"C:\\UserCAD\\usercad.exe\" \"%1\"");
                 b.os.registry.unreadableKeys.insert(".dxf");
             },
         .refused = {},
         .where = extension,
         .reading = true},
    };
    for (const bool refusalsMakeKeys : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (refusalsMakeKeys ? ", the refused write made its keys" : ""));
            FormBench bench;
            SearchFound(bench, "M:\\CAD\\verdal.exe");
            c.before(bench);
            bench.os.registry.refusalsMakeKeys = refusalsMakeKeys;
            const auto machine = bench.os.registry.All(Hive::MachineClasses);
            const auto user = bench.os.registry.All(Hive::UserClasses);
            for (const std::size_t write : c.refused)
                bench.os.registry.refusedWrites.insert(bench.os.registry.WriteCount() + write);

            bench.form.Command2_Click();

            if (c.restored) {
                EXPECT_EQ(bench.os.registry.All(Hive::MachineClasses), machine);
                EXPECT_EQ(bench.os.registry.All(Hive::UserClasses), user);
            }
            ASSERT_EQ(bench.toolkit.messages.size(), 1u);
            // The fake's texts of its errors.
            const char* reason = c.reading ? "アクセスが拒否されました。" : "エラー 1021";
            EXPECT_EQ(bench.toolkit.messages[0].prompt,
                      message::WriteFailed("DXF", c.where, reason, c.restored, c.reading));
        }
}

// The machine's keys a refused write made before its value was refused go again.
TEST(Register, RefusedMachineWriteGoesToTheUsersClasses) {
    for (const bool refusalsMakeKeys : {false, true})
        for (const Row& row : kRows) {
            SCOPED_TRACE(std::string(row.name) + (refusalsMakeKeys ? ", the refused write made its keys" : ""));
            FormBench bench;
            bench.os.registry.machineWritable = false;
            SearchFound(bench, "M:\\CAD\\verdal.exe");
            bench.os.registry.refusalsMakeKeys = refusalsMakeKeys;
            const auto machine = bench.os.registry.All(Hive::MachineClasses);

            (bench.form.*row.click)();

            EXPECT_EQ(bench.os.registry.All(Hive::MachineClasses), machine);
            EXPECT_EQ(bench.os.registry.Read(Hive::UserClasses, row.extension), row.progId);
            EXPECT_EQ(bench.os.registry.Read(Hive::UserClasses, row.commandKey),
                      BuildOpenCommand("m:\\CAD\\verdal.exe"));
            EXPECT_EQ(bench.os.registry.Value(ClassesHive::CurrentUserClasses, row.openWithKey, row.progId),
                      kOpenWithEntry);
            EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, row.extension), std::nullopt);
            EXPECT_EQ(bench.controls.Caption(row.label), "m:\\CAD\\verdal.exe");
            EXPECT_TRUE(bench.toolkit.messages.empty());
            EXPECT_EQ(bench.os.associationNotifications, 1);
        }
}

TEST(Register, BothRefusedSaysSoAndShowsWhatIsInForce) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        FormBench bench;
        bench.Associate(row.extension, "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
        bench.os.registry.machineWritable = false;
        bench.os.registry.userWritable = false;
        SearchFound(bench, "M:\\CAD\\verdal.exe");

        (bench.form.*row.click)();

        ASSERT_EQ(bench.toolkit.messages.size(), 1u);
        EXPECT_EQ(bench.toolkit.messages[0].title, kRegistrationTitle);
        EXPECT_EQ(bench.toolkit.messages[0].prompt,
                  message::WriteFailed(row.name, "HKEY_CURRENT_USER\\Software\\Classes\\" + std::string(row.commandKey),
                                       "アクセスが拒否されました。", true, false));
        EXPECT_EQ(bench.controls.Caption(row.label), "C:\\Other\\other.exe");
        EXPECT_EQ(bench.controls.BackColor(row.label), kWhite);
        EXPECT_FALSE(bench.controls.Enabled(row.button));
        EXPECT_EQ(bench.os.associationNotifications, 0);
    }
}

// Quoted, a path of 258 characters or more would not fit the 259 characters
// the shell reads an open command's program into.
TEST(Register, APathTooLongForTheShellIsNotWritten) {
    const struct {
        std::size_t length;
        bool registered;
    } cases[] = {{257, true}, {258, false}, {260, false}};
    for (const Row& row : kRows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << row.name << " " << c.length);
            FormBench bench;
            bench.Associate(row.extension, "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
            // "M:\図面\" is six characters, "\verdal.exe" eleven.
            const std::string path = "M:\\図面\\" + std::string(c.length - 17, 'x') + "\\verdal.exe";
            ASSERT_EQ(Utf16Length(path), c.length);
            SearchFound(bench, path);

            (bench.form.*row.click)();

            if (c.registered) {
                EXPECT_EQ(bench.os.registry.ClassesDefault(row.extension), row.progId);
                EXPECT_TRUE(bench.toolkit.messages.empty());
                continue;
            }
            EXPECT_EQ(bench.os.registry.ClassesDefault(row.extension), "OtherCad.Drawing");
            EXPECT_EQ(bench.os.registry.WriteCount(), 0u);
            ASSERT_EQ(bench.toolkit.messages.size(), 1u);
            EXPECT_EQ(bench.toolkit.messages[0].title, kRegistrationTitle);
            EXPECT_EQ(bench.toolkit.messages[0].icon, MessageIcon::Warning);
            EXPECT_EQ(
                bench.toolkit.messages[0].prompt,
                message::PathTooLong("m:\\図面\\" + std::string(c.length - 17, 'x') + "\\verdal.exe", c.length, 257));
            EXPECT_EQ(bench.controls.Caption(row.label), "C:\\Other\\other.exe") << "still in force";
        }
    }
}

// The shell expands % sequences in an open command: "50%off" would open as
// "50off", and a folder named %1 would become the drawing's own path.
TEST(Register, APathWithAPercentSignIsRefused) {
    for (const char* path : {"M:\\50%off\\verdal.exe", "M:\\%1\\verdal.exe", "M:\\a%b%\\verdal.exe"}) {
        SCOPED_TRACE(path);
        FormBench bench;
        bench.Associate(".dxf", "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
        SearchFound(bench, path);

        bench.form.OnClick(Command2);

        EXPECT_EQ(bench.os.registry.WriteCount(), 0u) << "nothing is written";
        ASSERT_EQ(bench.toolkit.messages.size(), 1u);
        EXPECT_EQ(bench.toolkit.messages[0].title, kRegistrationTitle);
        EXPECT_EQ(bench.toolkit.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(bench.toolkit.messages[0].prompt, message::PercentInPath("m" + std::string(path).substr(1)));
        EXPECT_EQ(bench.controls.Caption(Label6), "C:\\Other\\other.exe");
    }
}

TEST(Exit, EndsTheProgramAndLeavesTheRegistryAndDisksAlone) {
    FormBench bench;
    SearchFound(bench, "M:\\CAD\\verdal.exe");
    const std::size_t writes = bench.os.registry.WriteCount();

    bench.form.OnClick(Command4);

    EXPECT_TRUE(bench.toolkit.unloaded);
    EXPECT_TRUE(bench.toolkit.ended);
    EXPECT_EQ(bench.os.registry.WriteCount(), writes);
    EXPECT_EQ(bench.os.registry.ClassesDefault(".dxf"), std::nullopt);
    EXPECT_TRUE(bench.toolkit.messages.empty());
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.DXF"));
    EXPECT_FALSE(bench.files.Exists("C:\\WINDOWS\\DXFDUMTEST.SFC"));
    EXPECT_TRUE(bench.files.Exists("M:\\CAD\\verdal.exe"));
}

// The program found replaced by another version between the search and 実行:
// the version is read again at the click and the same rule applies to it.
TEST(Register, AProgramReplacedByAnotherVersionIsRegisteredOnlyWhereThatVersionMayBe) {
    const struct {
        const char* name;
        std::optional<FileVersion> now;
        bool sfcWritten;
        const char* shown;  // Label1 afterwards
        std::string box;    // empty: none
    } cases[] = {
        {"3.00", Version(3, 0, 0, 0), false, "3.0.0.0", message::VersionNoLongerAllows("SFC", "3.0.0.0")},
        {"no version resource", std::nullopt, false, "", message::VersionNoLongerAllows("SFC", "")},
        {"3.51.0.1", Version(3, 51, 0, 1), true, "3.51.0.0", ""},
        {"4.00", Version(4, 0, 0, 0), true, "3.51.0.0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench bench;
        SearchFound(bench, "M:\\CAD\\verdal.exe");
        if (c.now)
            bench.os.versions["m:\\cad\\verdal.exe"] = *c.now;
        else
            bench.os.versions.erase("m:\\cad\\verdal.exe");

        bench.form.Command3_Click();

        EXPECT_EQ(bench.os.registry.ClassesDefault(".sfc").has_value(), c.sfcWritten);
        EXPECT_EQ(bench.os.registry.ClassesDefault("SXFfile\\shell\\open\\command").has_value(), c.sfcWritten);
        EXPECT_EQ(bench.controls.Caption(Label1), c.shown);
        EXPECT_FALSE(bench.controls.Enabled(Command3));
        ASSERT_EQ(bench.toolkit.messages.size(), c.box.empty() ? 0u : 1u);
        if (!bench.toolkit.messages.empty()) {
            EXPECT_EQ(bench.toolkit.messages[0].prompt, c.box);
            EXPECT_EQ(bench.toolkit.messages[0].title, kRegistrationTitle);
        }
    }
    // DXF takes any version, also none.
    FormBench bench;
    SearchFound(bench, "M:\\CAD\\verdal.exe");
    bench.os.versions.erase("m:\\cad\\verdal.exe");
    bench.form.Command2_Click();
    EXPECT_EQ(bench.os.registry.ClassesDefault(".dxf"), "DXFfile");
}

// A click another program sends to a disabled 実行 writes nothing: after a
// registration, and after a refused one, the kind may not be registered
// again until the next search, even where the program is back as it was.
TEST(Register, ASecondClickOnADisabledRunButtonWritesNothing) {
    const struct {
        const char* name;
        std::function<void(FormBench&)> before, after;  // before the first click, before the second
        bool dxfToo;                                    // the case holds for DXF as well as SFC
    } cases[] = {
        {"after a registration", [](FormBench&) {}, [](FormBench&) {}, true},
        {"after a refused click: the program gone",
         [](FormBench& b) {
             std::filesystem::rename(b.files.HostPath("M:\\CAD\\verdal.exe"), b.files.HostPath("M:\\x"));
         },
         [](FormBench& b) {
             std::filesystem::rename(b.files.HostPath("M:\\x"), b.files.HostPath("M:\\CAD\\verdal.exe"));
         },
         true},
        {"after a refused click: the version no longer allows SFC",
         [](FormBench& b) { b.os.versions["m:\\cad\\verdal.exe"] = Version(3, 0, 0, 0); },
         [](FormBench& b) { b.os.versions["m:\\cad\\verdal.exe"] = Version(3, 51, 0, 0); }, false},
    };
    for (const auto& c : cases)
        for (const Row& row : kRows) {
            if (!c.dxfToo && row.extension == ".dxf") continue;
            SCOPED_TRACE(std::string(c.name) + ", " + row.name);
            FormBench bench;
            SearchFound(bench, "M:\\CAD\\verdal.exe");
            c.before(bench);
            (bench.form.*row.click)();
            ASSERT_FALSE(bench.controls.Enabled(row.button));
            c.after(bench);
            const std::size_t writes = bench.os.registry.WriteCount();
            const auto machine = bench.os.registry.All(Hive::MachineClasses);

            bench.form.OnClick(row.button);

            EXPECT_EQ(bench.os.registry.WriteCount(), writes);
            EXPECT_EQ(bench.os.registry.All(Hive::MachineClasses), machine);
        }
}

}  // namespace
}  // namespace dxfsxf::test
