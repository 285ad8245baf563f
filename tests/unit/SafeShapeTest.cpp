// Which commands the shell's own code may read in this process: a shape
// written out as safe, generated along its dimensions (where a '%' stands,
// placeholders in the program and after it, the program's and the whole's
// lengths on both sides, quotes, control characters), and the classes an
// extension leads to (a dotted class, win.ini, the user's choice).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ShellCommand.h"
#include "platform/fake/FakeFiles.h"
#include "platform/fake/FakeOs.h"
#include "tests/support/TempDir.h"

namespace dxfsxf::test {
namespace {

TEST(SafeShape, APercentAnywhereInTheProgramIsAskedOutside) {
    const std::string program = "D:\\Fuzz Tools\\cad.exe";
    // Runs one step past the last character, so the % also stands before the drive letter and
    // after ".exe": 22 positions for these 21 characters.
    for (std::size_t at = 0; at <= program.size(); ++at) {
        const std::string withPercent = program.substr(0, at) + "%" + program.substr(at);
        SCOPED_TRACE(withPercent);
        EXPECT_FALSE(IsOfASafeShape("\"" + withPercent + "\" \"%1\""));
        EXPECT_FALSE(IsOfASafeShape("\"" + withPercent + "\""));
        // The argument is a plain x because the % of "%1" would be a second percent sign in the
        // command. Here the single % stays without a partner even when variables are allowed.
        EXPECT_FALSE(IsOfASafeShape("\"" + withPercent + "\" x", true)) << "a lone % is no variable";
    }
    // The counter-check: the same program without a % is accepted, so the refusals above come from
    // the % and not from the blank in the folder name.
    EXPECT_TRUE(IsOfASafeShape("\"" + program + "\" \"%1\""));
}

TEST(SafeShape, PlaceholdersOnlyAfterTheProgramAndAtMostOne) {
    for (const char* placeholder : {"%1", "%2", "%L", "%l", "%*", "%0", "%~1"})
        for (int times = 1; times <= 11; times += 10) {
            // The step of 10 gives two rounds, one placeholder and then eleven in a row.
            std::string repeated;
            for (int i = 0; i < times; ++i) repeated += placeholder;
            SCOPED_TRACE(repeated);
            EXPECT_FALSE(IsOfASafeShape("\"D:\\" + repeated + "\" x"));
            // The folders take 244 characters, so one %1 makes a program of 246, within the length
            // limit, and is refused for the placeholder alone. Eleven make 266, which is over the
            // limit as well.
            EXPECT_FALSE(IsOfASafeShape("\"D:\\" + std::string(240, 'x') + "\\" + repeated + "\" \"%1\""));
        }
    // Allowed after the program are plain text and a single %1, quoted or not. A second %1, any
    // other placeholder, a variable, a lone % or a control character, tab included, makes the
    // command unsafe.
    const struct {
        std::string arguments;
        bool safe;
    } cases[] = {
        {"", true},           {" %1", true},
        {" \"%1\"", true},    {" /open \"%1\"", true},
        {" \"%1\" /x", true}, {"  \"%1\"", true},
        {" %1 %1", false},    {" \"%1\" \"%1\"", false},
        {" %*", false},       {" \"%1\" %*", false},
        {" %L", false},       {" \"%L\"", false},
        {" %2", false},       {" /ini=%APPDATA%\\x", false},
        {" 100%", false},     {" %", false},
        {" a\x01", false},    {" a\tb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Each tail is tried behind a quoted and a bare program, and both must give the same
        // answer.
        EXPECT_EQ(IsOfASafeShape("\"D:\\cad.exe\"" + c.arguments), c.safe);
        EXPECT_EQ(IsOfASafeShape("D:\\cad.exe" + c.arguments), c.safe);
    }
}

// The program fits FindExecutable's buffer as the command quotes it with its
// NUL (257 units), the whole is at most 2,048 units: both sides of each.
TEST(SafeShape, LengthsOnBothSides) {
    for (const std::size_t length : {257u, 258u}) {
        // Seven characters are fixed, "C:\" and ".exe", so 257 needs 250 filler characters. With
        // two quotes and the NUL that makes 260 units.
        const std::string program = "C:\\" + std::string(length - 7, 'x') + ".exe";
        ASSERT_EQ(program.size(), length);
        EXPECT_EQ(IsOfASafeShape("\"" + program + "\" \"%1\""), length == 257) << length;
        // Without quotes the program would be two units shorter in the command, yet the same limit
        // of 257 holds.
        EXPECT_EQ(IsOfASafeShape(program + " %1"), length == 257) << length;
    }
    // 16 units before the arguments: "D:\cad.exe" and " /a ".
    for (const std::size_t whole : {2048u, 2049u}) {
        // The part before the filler is 14 characters long, so a whole of 2048 takes 2034 of them.
        // The program itself is only 10 units, so the total length alone decides.
        const std::string command = "D:\\cad.exe /a " + std::string(whole - 14, 'a');
        ASSERT_EQ(command.size(), whole);
        EXPECT_EQ(IsOfASafeShape(command), whole == 2048) << whole;
    }
    // Measured in UTF-16 units: a Japanese character is one, an emoji two.
    std::string wide = "C:\\";
    // With "C:\" this makes 3 + 254 = 257 units, exactly the limit, and the x added below makes
    // 258. Counted in UTF-8 bytes it would be 511 and wrongly refused.
    for (int i = 0; i < 127; ++i) wide += "😀";  // 254 units
    EXPECT_TRUE(IsOfASafeShape("\"" + wide + "\" \"%1\""));
    EXPECT_FALSE(IsOfASafeShape("\"" + wide + "x\" \"%1\""));
}

TEST(SafeShape, QuotesBlanksAndControlCharacters) {
    // Blanks and tabs before the program are skipped. Refused are a missing closing quote, an
    // empty program, text stuck to the closing quote, a quote inside a bare program, and a
    // placeholder or control character in the program.
    const struct {
        std::string command;
        bool safe;
    } cases[] = {
        {"\"D:\\Fuzz Tools\\cad.exe\" \"%1\"", true},
        {" \t\"D:\\cad.exe\" %1", true},
        {"\"D:\\設計\\cad.exe\" \"%1\"", true},
        {"\"D:\\cad.exe", false},
        {"\"", false},
        {"\"\" %1", false},
        {"", false},
        {" ", false},
        {"\"D:\\cad.exe\"x %1", false},
        {"\"D:\\cad.exe %1\"", false},
        {"D:\\ca\"d.exe %1", false},
        {"\"D:\\c\x01.exe\" %1", false},
        {"\"D:\\c\t.exe\" %1", false},
        {"%1", false},
        {"\"%1\" %*", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(IsOfASafeShape(c.command), c.safe);
    }
    // The second argument set to true allows variables such as %ProgramFiles% in the program.
    // Without it the same command is refused two lines below.
    EXPECT_TRUE(IsOfASafeShape("\"%ProgramFiles%\\Verdal\\verdal.exe\" \"%1\"", true));
    EXPECT_TRUE(IsOfASafeShape("\"%ProgramFiles(x86)%\\V\\v.exe\" \"%1\"", true));
    EXPECT_FALSE(IsOfASafeShape("\"%ProgramFiles%\\Verdal\\verdal.exe\" \"%1\""));
    // After the variable %VAR% a %1 is left over inside the program, and that is a placeholder,
    // not a variable.
    EXPECT_FALSE(IsOfASafeShape("\"%VAR%%1\" x", true));
    // Two percent signs with nothing between them name no variable.
    EXPECT_FALSE(IsOfASafeShape("\"%%\\x.exe\" x", true));
}

// Each TEST_F gets a fresh fixture, so it starts with an empty fake registry. Within one test the
// values add up, and a later step builds on what the earlier ones left.
class SafeClasses : public testing::Test {
protected:
    // Sets the default value of the open command. The class may also be an extension such as
    // ".dxf", which can carry verbs of its own.
    void Command(const std::string& progId, const std::string& command, unsigned long type = kRegSz) {
        os_.registry.SetValue(ClassesHive::ClassesRoot, progId + "\\shell\\open\\command", "",
                              RegistryText(command, type));
    }
    void Names(const std::string& extension, const std::string& progId) {
        os_.registry.SetValue(ClassesHive::ClassesRoot, extension, "", RegistryText(progId));
    }
    // Declared in the order of use: files_ needs the folder of dir_, and os_ needs files_.
    TempDir dir_;
    fake::FakeFiles files_{dir_.path()};
    fake::FakeOs os_{files_};
};

TEST_F(SafeClasses, EveryClassTheShellMayReadIsOfASafeShape) {
    // The broken command has a lone % inside its program, which is enough to fail the shape check.
    const std::string sound = "\"D:\\cad.exe\" \"%1\"", broken = "\"D:\\cad%\" x";
    EXPECT_TRUE(ShellMayBeAskedHere(os_, ".dxf")) << "no class at all, and no win.ini entry";
    Names(".dxf", "Cad.Drawing");
    Command("Cad.Drawing", sound);
    EXPECT_TRUE(ShellMayBeAskedHere(os_, ".dxf"));
    // The question can be put for an extension, which leads on to its class, or for a class
    // directly.
    EXPECT_TRUE(ShellMayBeAskedHere(os_, "Cad.Drawing"));

    // The extension key's own verbs are read too.
    Command(".dxf", broken);
    EXPECT_FALSE(ShellMayBeAskedHere(os_, ".dxf"));
    // The class does not lead back to the extension, so a bad command under .dxf leaves it
    // unaffected.
    EXPECT_TRUE(ShellMayBeAskedHere(os_, "Cad.Drawing"));
    Command(".dxf", sound);
    EXPECT_TRUE(ShellMayBeAskedHere(os_, ".dxf"));

    // Another verb the shell reads first.
    os_.registry.SetValue(ClassesHive::ClassesRoot, "Cad.Drawing\\shell", "", RegistryText("edit"));
    // The open command is still sound, but the shell key now names "edit" as its default verb, and
    // that verb's command is broken. One unsound command is enough to refuse both the extension
    // and the class.
    os_.registry.SetValue(ClassesHive::ClassesRoot, "Cad.Drawing\\shell\\edit\\command", "", RegistryText(broken));
    EXPECT_FALSE(ShellMayBeAskedHere(os_, ".dxf"));
    EXPECT_FALSE(ShellMayBeAskedHere(os_, "Cad.Drawing"));
    os_.registry.SetValue(ClassesHive::ClassesRoot, "Cad.Drawing\\shell\\edit\\command", "", RegistryText(sound));
    EXPECT_TRUE(ShellMayBeAskedHere(os_, ".dxf"));

    // The user's choice.
    os_.userChoice[".dxf"] = "Chosen.Drawing";
    // The class the extension itself names is sound at this point, so the refusal shows that the
    // user's choice is followed as well.
    Command("Chosen.Drawing", broken);
    EXPECT_FALSE(ShellMayBeAskedHere(os_, ".dxf"));
    Command("Chosen.Drawing", sound);
    EXPECT_TRUE(ShellMayBeAskedHere(os_, ".dxf"));
    os_.userChoice[".dxf"] = ".fzx";
    EXPECT_FALSE(ShellMayBeAskedHere(os_, ".dxf")) << "a choice that names another extension";
    // Cleared so that the next refusal comes from the edit command and not from the choice.
    os_.userChoice.clear();

    // A command that is no text: the shell reads its bytes as text.
    os_.registry.SetValue(ClassesHive::ClassesRoot, "Cad.Drawing\\shell\\edit\\command", "", {4, {1, 0, 0, 0}});
    // The value has type 4 and four raw bytes in place of text, so it is refused without a look at
    // any shape.
    EXPECT_FALSE(ShellMayBeAskedHere(os_, ".dxf"));
}

TEST_F(SafeClasses, ADottedClassOrAWinIniEntryIsAskedOutside) {
    Names(".dxf", ".fzx");
    // The command of .fzx is sound, so the refusal that follows can only come from the class name
    // being an extension itself.
    Command(".fzx", "\"D:\\cad.exe\" \"%1\"");
    EXPECT_FALSE(ShellMayBeAskedHere(os_, ".dxf")) << "the call follows one extension more";
    Names(".dxf", ".dxf");
    EXPECT_FALSE(ShellMayBeAskedHere(os_, ".dxf")) << "an extension that names itself";
    Names(".dxf", "");
    // An empty default value counts as naming no class, so nothing is left for the shell to read.
    EXPECT_TRUE(ShellMayBeAskedHere(os_, ".dxf"));
    os_.winIniExtensions.insert(".dxf");
    EXPECT_FALSE(ShellMayBeAskedHere(os_, ".dxf"));
    // An entry in win.ini concerns its own extension only: .dxf is now refused, .sfc is not.
    EXPECT_TRUE(ShellMayBeAskedHere(os_, ".sfc"));
}

}  // namespace
}  // namespace dxfsxf::test
