// What FindExecutable reads of a kind's registry, against the one reading
// the program makes of it: which verb, which command after expansion, and
// that no command the probe hands it kills the call. Each call is made in a
// child process, so a shape that kills it is a failed row, not a dead run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"
#include "tests/contract/ContractWorld.h"
#include "tests/support/TextCase.h"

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
        EXPECT_EQ(world_->os().SetClassesValue(ClassesHive::ClassesRoot, extension, "", RegistryText(progId)),
                  kErrorSuccess);
        return {extension, progId};
    }

    void SetCommand(const std::string& progId, const std::string& verb, const std::string& command,
                    unsigned long type = kRegSz) {
        ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::ClassesRoot, progId + "\\shell\\" + verb + "\\command", "",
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
// open, else the first verb there is (Microsoft's "Verbs and File
// Associations", https://learn.microsoft.com/windows/win32/shell/fa-verbs).
// Each verb's command names a program of its own, so FindExecutable's
// answer tells which it read. Known difference: Wine 8 reads open's alone,
// and nothing where there is none (measured), so the probe's guard checks both.
TEST_F(CommandShapes, FindExecutableReadsTheVerbTheProgramReads) {
    for (const char* verb : {"open", "edit", "view"}) {
        world_->MakeFolder(world_->Scratch() + "\\" + verb);
        world_->CopyFixture("fixture-none.exe", world_->Scratch() + "\\" + verb + "\\cad.exe");
    }
    const struct {
        const char* list;                 // the shell key's default value; nullptr: none
        std::vector<const char*> verbs;  // the verbs that have a command
        const char* read;                 // the verb read, written out
        const char* wineReads;            // Wine 8's; nullptr: none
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
            ASSERT_EQ(world_->os().SetClassesValue(ClassesHive::ClassesRoot, progId + "\\shell", "",
                                                   RegistryText(c.list)),
                      kErrorSuccess);
        }
        for (const char* verb : c.verbs)
            SetCommand(progId, verb, "\"" + world_->Scratch() + "\\" + verb + "\\cad.exe\" \"%1\"");

        const ShellCommandRead read = CommandTheShellReads(world_->os(), progId);
        EXPECT_EQ(read.verb, c.read);
        const auto found = Ask(extension);
        ASSERT_TRUE(found.has_value());
        const char* answered = world_->UnderWine() ? c.wineReads : c.read;
        EXPECT_EQ(Lower(found->executable),
                  answered ? Lower(world_->Scratch() + "\\" + answered + "\\cad.exe") : std::string());
    }
}

}  // namespace
}  // namespace dxfsxf::test
