// What FindExecutable reads of a kind's registry, against the one reading
// the program makes of it: which verb, which command after expansion, and
// that no command the probe hands it kills the call. Each call is made in a
// child process, so a shape that kills it is a failed row, not a dead run.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"
#include "tests/contract/ContractWorld.h"

namespace dxfsxf::test {
namespace {

class CommandShapes : public testing::Test {
protected:
    void TearDown() override {
        for (const auto& key : keys_) world_->RemoveClassesKey(key);
    }

    // A new extension and ProgID of the test's own, the one pointing to the other.
    std::pair<std::string, std::string> NewClass() {
        const std::string number = std::to_string(keys_.size() / 2 + 1);
        const std::string extension = ".dxfsxfc" + number, progId = "DxfsxfTest.C" + number;
        keys_.push_back(extension);
        keys_.push_back(progId);
        EXPECT_EQ(world_->os().SetClassesValue(world_->TestHive(), extension, "", RegistryText(progId)), kErrorSuccess);
        return {extension, progId};
    }

    void SetCommand(const std::string& progId, const std::string& verb, const std::string& command,
                    unsigned long type = kRegSz) {
        ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), progId + "\\shell\\" + verb + "\\command", "",
                                               RegistryText(command, type)),
                  kErrorSuccess);
    }

    // Asks FindExecutable in a child about a probe file of the extension.
    std::optional<ShellLookup> Ask(const std::string& extension) {
        const std::string document = world_->Scratch() + "\\DXFDUMTEST" + extension;
        world_->WriteFile(document, "");
        return world_->ExecutableForInAChild(document);
    }

    std::unique_ptr<ContractWorld> world_ = MakeWorld();
    std::vector<std::string> keys_;
};

// The verb: the first of the shell key's list whose command is there, else
// open, else the first verb there is. That is the shell's default verb
// (Microsoft's "Verbs and File Associations",
// https://learn.microsoft.com/windows/win32/shell/fa-verbs); that
// FindExecutable reads the same verb no page states: it is what this row
// asserts, to be corrected where Windows answers otherwise. Each verb's
// command names a program of its own, so FindExecutable's answer tells which
// it read. Known difference: Wine 8 reads open's alone,
// and nothing where there is none (measured), so the probe's guard checks both.
TEST_F(CommandShapes, FindExecutableReadsTheVerbTheProgramReads) {
    for (const char* verb : {"open", "edit", "view"}) {
        world_->MakeFolder(world_->Scratch() + "\\" + verb);
        world_->CopyFixture("fixture-none.exe", world_->Scratch() + "\\" + verb + "\\cad.exe");
    }
    const struct {
        const char* list;                // the shell key's default value; nullptr: none
        std::vector<const char*> verbs;  // the verbs that have a command
        const char* read;                // the verb read, written out
        const char* wineReads;           // Wine 8's; nullptr: none
    } cases[] = {
        {nullptr, {"open", "edit"}, "open", "open"},
        {"", {"open", "edit"}, "open", "open"},
        {"edit", {"open", "edit"}, "edit", "open"},
        {"open,edit", {"open", "edit"}, "open", "open"},
        {"edit, open", {"open", "edit"}, "edit", "open"},
        {"nothere,edit", {"open", "edit"}, "edit", "open"},
        {"nothere", {"open", "edit"}, "open", "open"},
        {nullptr, {"view", "edit"}, "edit", nullptr},  // the registry lists its keys sorted
        {"view", {"view", "edit"}, "view", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("list ") + (c.list ? "\"" + std::string(c.list) + "\"" : "none"));
        const auto [extension, progId] = NewClass();
        if (c.list) {
            ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), progId + "\\shell", "", RegistryText(c.list)),
                      kErrorSuccess);
        }
        for (const char* verb : c.verbs)
            SetCommand(progId, verb, "\"" + world_->Scratch() + "\\" + verb + "\\cad.exe\" \"%1\"");

        const ShellCommandRead read = CommandTheShellReads(world_->os(), progId);
        EXPECT_EQ(read.verb, c.read);
        const auto found = Ask(extension);
        ASSERT_TRUE(found.has_value());
        const char* answered = world_->UnderWine() ? c.wineReads : c.read;
        // No Microsoft page says which verb FindExecutable reads from a list.
        EXPECT_EQ(LowerAscii(found->executable),
                  answered ? LowerAscii(world_->Scratch() + "\\" + answered + "\\cad.exe") : std::string())
            << "Windows answered " << found->executable
            << ": no Microsoft page states this row; correct the table's row (docs/building.md)";
    }
}

// What FindExecutable answers for commands that name no program, or one
// that is not there: the probe must not take these for a program. The
// document goes in for its placeholders, the variables are expanded
// (ExpandEnvironmentStrings leaves a missing one as written:
// https://learn.microsoft.com/windows/win32/api/processenv/nf-processenv-expandenvironmentstringsw) and the blanks
// and tabs before the program are skipped. Known differences: Wine 8 skips
// nothing (a tab stays, a blank first names nothing) and turns a missing or
// empty variable into its bare name (measured).
TEST_F(CommandShapes, FindExecutableAnswersWhatIsNoProgram) {
    const std::string folder = world_->Scratch() + "\\Fuzz Tools";
    world_->MakeFolder(folder);
    world_->CopyFixture("fixture-none.exe", folder + "\\cad.exe");
    world_->SetEnvironment("DXFSXFEMPTY", "");
    world_->SetEnvironment("DXFSXFHOME", "\"" + folder + "\"");
    const struct {
        const char* name;
        std::string command;
        std::string answer;  // with <doc> for the document asked about
        std::optional<std::string> wine = std::nullopt;
    } cases[] = {
        {"the program quoted", "\"" + folder + "\\cad.exe\" \"%1\"", folder + "\\cad.exe"},
        {"a quote around the whole", "\"" + folder + "\\cad.exe %1\"", folder + "\\cad.exe <doc>"},
        {"the document as the program", "%1", "<doc>"},
        {"the document quoted, then all arguments", "\"%1\" %*", "<doc>"},
        {"all arguments as the program", "%* x", "<doc>"},
        {"a tab first", "\t\"" + folder + "\\cad.exe\" %1", folder + "\\cad.exe",
         "\t\"" + world_->Scratch() + "\\Fuzz"},
        {"a blank first", " \"" + folder + "\\cad.exe\" %1", folder + "\\cad.exe", ""},
        {"an unset variable", "%DXFSXFNOTSET%\\cad.exe %1", "%DXFSXFNOTSET%\\cad.exe", "DXFSXFNOTSET\\cad.exe"},
        {"an empty variable", "%DXFSXFEMPTY% %1", "<doc>", "DXFSXFEMPTY"},
        {"a quoted blank", "\" \"", " "},
        {"a variable holding a quoted folder", "%DXFSXFHOME%\\cad.exe \"%1\"", folder},
        {"a program that is not there", "\"" + world_->Scratch() + "\\nothere.exe\" \"%1\"",
         world_->Scratch() + "\\nothere.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [extension, progId] = NewClass();
        SetCommand(progId, "open", c.command);
        ASSERT_TRUE(FindExecutableMayBeAsked(world_->os(), extension));
        const std::string document = world_->Scratch() + "\\DXFDUMTEST" + extension;
        const auto found = Ask(extension);
        ASSERT_TRUE(found.has_value());
        std::string answer = world_->UnderWine() && c.wine ? *c.wine : c.answer;
        if (const auto at = answer.find("<doc>"); at != std::string::npos) answer.replace(at, 5, document);
        EXPECT_EQ(LowerAscii(found->executable), LowerAscii(answer));
    }
}

// Generated: where the command sits (the verb Windows reads, or open, which
// Wine reads), its shape (a quote never closed, programs of 257 to 261
// characters, a '%' at every place of the program, placeholders repeated
// in it, sound ones), how it is stored (plain, REG_EXPAND_SZ, through a
// variable, a variable that holds the opening quote) and what comes first
// (nothing, a blank, a tab). Every command of a safe shape, which the
// program asks about in its own process, must let FindExecutable return;
// the rest go to the program's child.
TEST_F(CommandShapes, FindExecutableIsGivenNoCommandThatKillsIt) {
    const std::string program = world_->Scratch() + "\\cad.exe";
    world_->CopyFixture("fixture-none.exe", program);
    struct Shape {
        std::string name, command;
        bool safe;               // of a shape asked about in the program's own process
        std::size_t length = 0;  // of a long program
    };
    std::vector<Shape> shapes = {
        {"a quote and a letter", "\"a", false},
        {"a quote alone", "\"", false},
        {"a missing program, its quote open", "\"" + world_->Scratch() + "\\nothere\\x.exe", false},
        {"a quote and 250 letters", "\"" + std::string(250, 'a'), false},
        {"the program quoted", "\"" + program + "\" \"%1\"", true},
        {"the program unquoted", program + " %1", true},
        {"the program's quote open after it", "\"" + program + "\" \"%1", false},
        {"%1 eleven times in the program", "\"D:\\%1%1%1%1%1%1%1%1%1%1%1\" x", false},
        {"%L eleven times in the program", "\"D:\\%L%L%L%L%L%L%L%L%L%L%L\" x", false},
        {"%1 after 240 characters", "\"D:\\" + std::string(240, 'x') + "\\%1\" \"%1\"", false},
        {"%1 twice after the program", "\"" + program + "\" \"%1\" \"%1\"", false},
    };
    const std::string inFolder = "D:\\FuzzTools\\cad.exe";
    for (std::size_t at = 3; at <= inFolder.size(); at += 5)
        shapes.push_back({"a lone % at " + std::to_string(at),
                          "\"" + inFolder.substr(0, at) + "%" + inFolder.substr(at) + "\" x", false});
    for (std::size_t length = 257; length <= 261; ++length) {
        const std::string root = world_->Scratch() + "\\";
        const std::string path = root + std::string(length - Utf16Length(root) - 4, 'x') + ".exe";
        shapes.push_back({"a program of " + std::to_string(length), "\"" + path + "\" \"%1\"", length <= 257, length});
    }
    enum class Stored { Plain, Expandable, InAVariable, InAVariableExpandable, QuoteInAVariable };
    // The shape in open's command alone; in open's, listed before a sound edit;
    // in edit's, listed before a sound open; in open's, while a sound edit is
    // listed (Windows reads edit, Wine open).
    enum class Where { OpenAlone, OpenListedFirst, AnotherListed, OpenNotListed };
    const std::string sound = "\"" + program + "\" \"%1\"";
    int rows = 0, asked = 0;
    for (const Where where : {Where::OpenAlone, Where::OpenListedFirst, Where::AnotherListed, Where::OpenNotListed})
        for (const Shape& shape : shapes)
            for (const Stored stored : {Stored::Plain, Stored::Expandable, Stored::InAVariable,
                                        Stored::InAVariableExpandable, Stored::QuoteInAVariable})
                for (const char* first : {"", " ", "\t"}) {
                    if (stored == Stored::QuoteInAVariable && !shape.command.starts_with('"')) continue;
                    SCOPED_TRACE(shape.name + ", stored " + std::to_string(static_cast<int>(stored)) + ", placed " +
                                 std::to_string(static_cast<int>(where)) + ", first \"" + first + "\"");
                    std::string command = first + shape.command;
                    unsigned long type = kRegSz;
                    if (stored == Stored::Expandable || stored == Stored::InAVariableExpandable) type = kRegExpandSz;
                    if (stored == Stored::InAVariable || stored == Stored::InAVariableExpandable) {
                        world_->SetEnvironment("DXFSXFC", command);
                        command = "%DXFSXFC%";
                    } else if (stored == Stored::QuoteInAVariable) {
                        world_->SetEnvironment("DXFSXFQ", "\"");
                        command = first + ("%DXFSXFQ%" + shape.command.substr(1));
                    }
                    const auto [extension, progId] = NewClass();
                    const char* list = where == Where::OpenListedFirst ? "open,edit"
                                       : where == Where::AnotherListed ? "edit,open"
                                                                       : "edit";
                    if (where != Where::OpenAlone) {
                        ASSERT_EQ(world_->os().SetClassesValue(world_->TestHive(), progId + "\\shell", "",
                                                               RegistryText(list)),
                                  kErrorSuccess);
                        SetCommand(progId, where == Where::AnotherListed ? "open" : "edit", sound);
                    }
                    SetCommand(progId, where == Where::AnotherListed ? "edit" : "open", command, type);
                    ++rows;

                    // A quote held by a variable is not the program's own quote.
                    const bool here = ShellMayBeAskedHere(world_->os(), extension);
                    EXPECT_EQ(here, shape.safe && stored != Stored::QuoteInAVariable);
                    if (!here) continue;
                    ++asked;
                    const auto found = Ask(extension);
                    ASSERT_TRUE(found.has_value()) << "FindExecutable died on a command the probe would give it";
                    EXPECT_GT(found->code, 32);
                }
    EXPECT_GT(asked, 0);
    std::printf("%d command shapes, %d asked about in the program's own process\n", rows, asked);
}

}  // namespace
}  // namespace dxfsxf::test
