// Registering the found program, and leaving.
#include <gtest/gtest.h>

#include "platform/TextUnits.h"
#include "tests/unit/FormBench.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using Hive = fake::FakeRegistry::Hive;

struct Row {
    const char* name;
    void (Formdxfsxf::*click)();
    const FileKind& kind;
    ControlId otherButton;
    ControlId otherLabel;
};

const Row kRows[] = {
    {"DXF", &Formdxfsxf::Command2_Click, kDxfKind, Command3, Label7},
    {"SFC", &Formdxfsxf::Command3_Click, kSfcKind, Command2, Label6},
};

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
            const std::string command = "\"" + found + "\" \"%1\"";

            (bench.form.*row.click)();

            const std::string extension(row.kind.extensionKey);
            const std::string commandKey(row.kind.openCommandKey);
            EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, extension), std::string(row.kind.progId));
            EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, commandKey), command);
            EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, extension + "\\OpenWithProgids",
                                             std::string(row.kind.progId)),
                      "") << "listed for Settings and the Open-with dialog";
            EXPECT_EQ(bench.os.registry.WriteCount(), 3u) << "no other key or value";
            EXPECT_EQ(bench.os.associationNotifications, 1);

            EXPECT_EQ(bench.controls.Caption(row.kind.resultLabel), found);
            EXPECT_EQ(bench.controls.BackColor(row.kind.resultLabel), kWhite);
            EXPECT_FALSE(bench.controls.Enabled(row.kind.registrationButton));
            EXPECT_TRUE(bench.controls.Enabled(row.otherButton)) << "the other row is left alone";
            EXPECT_EQ(bench.controls.BackColor(row.otherLabel), kGrey);
            EXPECT_TRUE(bench.toolkit.messages.empty());
        }
    }
}

TEST(Register, AgainOverwritesWithTheSameTexts) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        FormBench bench;
        SearchFound(bench, "M:\\CAD\\verdal.exe");
        (bench.form.*row.click)();
        bench.form.Command1_Click();
        (bench.form.*row.click)();
        const std::string commandKey(row.kind.openCommandKey);
        EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, commandKey),
                  "\"m:\\CAD\\verdal.exe\" \"%1\"");
        EXPECT_EQ(bench.os.registry.WriteCount(), 6u);
    }
}

TEST(Register, TakesTheExtensionFromAnotherProgIdAndLeavesThatProgId) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        FormBench bench;
        const std::string extension(row.kind.extensionKey);
        bench.Associate(extension, "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
        SearchFound(bench, "M:\\CAD\\verdal.exe");
        ASSERT_EQ(bench.controls.Caption(row.kind.resultLabel), "C:\\Other\\other.exe");

        (bench.form.*row.click)();

        EXPECT_EQ(bench.os.registry.ClassesDefault(extension), std::string(row.kind.progId));
        EXPECT_EQ(bench.os.registry.ClassesDefault("OtherCad.Drawing\\shell\\open\\command"),
                  "\"C:\\Other\\other.exe\" \"%1\"");
        EXPECT_EQ(bench.controls.Caption(row.kind.resultLabel), "m:\\CAD\\verdal.exe");
    }
}

TEST(Register, RefusedMachineWriteGoesToTheUsersClasses) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        FormBench bench;
        bench.os.registry.machineWritable = false;
        SearchFound(bench, "M:\\CAD\\verdal.exe");

        (bench.form.*row.click)();

        const std::string extension(row.kind.extensionKey);
        const std::string commandKey(row.kind.openCommandKey);
        EXPECT_EQ(bench.os.registry.Read(Hive::UserClasses, extension), std::string(row.kind.progId));
        EXPECT_EQ(bench.os.registry.Read(Hive::UserClasses, commandKey), "\"m:\\CAD\\verdal.exe\" \"%1\"");
        EXPECT_EQ(bench.os.registry.Read(Hive::MachineClasses, extension), std::nullopt);
        EXPECT_EQ(bench.controls.Caption(row.kind.resultLabel), "m:\\CAD\\verdal.exe");
        EXPECT_TRUE(bench.toolkit.messages.empty());
        EXPECT_EQ(bench.os.associationNotifications, 1);
    }
}

TEST(Register, BothRefusedSaysSoAndShowsWhatIsInForce) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        FormBench bench;
        const std::string extension(row.kind.extensionKey);
        bench.Associate(extension, "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
        bench.os.registry.machineWritable = false;
        bench.os.registry.userWritable = false;
        SearchFound(bench, "M:\\CAD\\verdal.exe");

        (bench.form.*row.click)();

        ASSERT_EQ(bench.toolkit.messages.size(), 1u);
        EXPECT_EQ(bench.toolkit.messages[0].title, "関連付けの登録");
        EXPECT_EQ(bench.toolkit.messages[0].prompt, "関連付けを登録できませんでした。\nアクセスが拒否されました。");
        EXPECT_EQ(bench.controls.Caption(row.kind.resultLabel), "C:\\Other\\other.exe");
        EXPECT_EQ(bench.controls.BackColor(row.kind.resultLabel), kWhite);
        EXPECT_FALSE(bench.controls.Enabled(row.kind.registrationButton));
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
            const std::string extension(row.kind.extensionKey);
            bench.Associate(extension, "OtherCad.Drawing", "\"C:\\Other\\other.exe\" \"%1\"");
            // "M:\図面\" is six characters, "\verdal.exe" eleven.
            const std::string path = "M:\\図面\\" + std::string(c.length - 17, 'x') + "\\verdal.exe";
            ASSERT_EQ(Utf16Length(path), c.length);
            SearchFound(bench, path);

            (bench.form.*row.click)();

            if (c.registered) {
                EXPECT_EQ(bench.os.registry.ClassesDefault(extension), std::string(row.kind.progId));
                EXPECT_TRUE(bench.toolkit.messages.empty());
                continue;
            }
            EXPECT_EQ(bench.os.registry.ClassesDefault(extension), "OtherCad.Drawing");
            EXPECT_EQ(bench.os.registry.WriteCount(), 0u);
            ASSERT_EQ(bench.toolkit.messages.size(), 1u);
            EXPECT_EQ(bench.toolkit.messages[0].title, "関連付けの登録");
            EXPECT_EQ(bench.toolkit.messages[0].icon, MessageIcon::Warning);
            EXPECT_NE(bench.toolkit.messages[0].prompt.find("長すぎる"), std::string::npos);
            EXPECT_EQ(bench.controls.Caption(row.kind.resultLabel), "C:\\Other\\other.exe") << "still in force";
        }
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

}  // namespace
}  // namespace dxfsxf::test
