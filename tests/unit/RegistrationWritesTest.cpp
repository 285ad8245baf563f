// The registration as a unit: what it writes for a kind, in which order and
// where, and what its result says when a write is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/fake/FakeFiles.h"
#include "platform/fake/FakeOs.h"
#include "tests/support/TempDir.h"

namespace dxfsxf::test {
namespace {

using Hive = fake::FakeRegistry::Hive;

// The complete command text, quotes and %1 included. WriteRegistration gets it ready made and must
// store it unchanged.
constexpr char kCommand[] = "\"M:\\CAD\\verdal.exe\" \"%1\"";

// The order of the members matters: files is built on the folder of disk, and os takes files and
// the address of log, so each must be declared after what it uses.
struct Bench {
    TempDir disk;
    fake::FakeFiles files{disk.path()};
    fake::CallLog log;
    fake::FakeOs os{files, &log};

    // Each write tried, in its order, refused ones too.
    std::vector<std::string> WritesTried() const {
        std::vector<std::string> writes;
        // The log also holds calls of other sorts. Only entries starting with "write " are kept,
        // and substr(6) cuts off that prefix: "write HKCR\.sfc" becomes "HKCR\.sfc".
        for (const std::string& call : log)
            if (call.starts_with("write ")) writes.push_back(call.substr(6));
        return writes;
    }
};

TEST(RegistrationWrites, ItsResultSaysWhatWasWrittenAndWhatFailed) {
    // The command comes first, so the extension does not point to SXFfile before that class can
    // open anything. If the first write fails, the extension still has its old value.
    const std::vector<std::string> inOrder = {"HKCR\\SXFfile\\shell\\open\\command", "HKCR\\.sfc",
                                              "HKCR\\.sfc\\OpenWithProgids SXFfile"};
    const struct {
        const char* name;
        std::function<void(Bench&)> before;
        std::vector<std::string> tried;
        ClassesHive keptIn;    // where the values are after a registration that went through
        std::string failedAt;  // empty: none
        long status;
        // The flag reading tells a failure to read the old value from a failure to write the new
        // one. The flag restored is also true when all went through and nothing had to be put
        // back.
        bool reading, restored;
    } cases[] = {
        {"all written, the command first", [](Bench&) {}, inOrder, ClassesHive::ClassesRoot, "", 0, false, true},
        {"the program the extension named stays listed",
         [](Bench& b) {
             // The extension already names a class with a command of its own. That class gets a
             // fourth write, under OpenWithProgids, and so stays on offer after losing the
             // default.
             b.os.registry.Put(Hive::MachineClasses, ".sfc", "Other.Sxf");
             b.os.registry.Put(Hive::MachineClasses, "Other.Sxf\\shell\\open\\command", "\"C:\\o.exe\" \"%1\"");
         },
         {"HKCR\\SXFfile\\shell\\open\\command", "HKCR\\.sfc", "HKCR\\.sfc\\OpenWithProgids SXFfile",
          "HKCR\\.sfc\\OpenWithProgids Other.Sxf"},
         ClassesHive::ClassesRoot,
         "",
         0,
         false,
         true},
        {"without administrator rights: each refused value goes to the user's classes",
         [](Bench& b) { b.os.registry.machineWritable = false; },
         {"HKCR\\SXFfile\\shell\\open\\command", "HKCU\\SXFfile\\shell\\open\\command", "HKCR\\.sfc", "HKCU\\.sfc",
          "HKCR\\.sfc\\OpenWithProgids SXFfile", "HKCU\\.sfc\\OpenWithProgids SXFfile"},
         ClassesHive::CurrentUserClasses,
         "",
         0,
         false,
         true},
        {"the extension refused: put back",
         [](Bench& b) { b.os.registry.refusedWrites = {2}; },
         {"HKCR\\SXFfile\\shell\\open\\command", "HKCR\\.sfc"},
         ClassesHive::ClassesRoot,
         "HKEY_CLASSES_ROOT\\.sfc",
         1021,
         false,
         true},
        {"the put-back refused too",
         [](Bench& b) {
             // Writes are numbered from 1: the command is 1, the extension 2, and undoing the
             // command 3. The undoing is not in the tried list, as its log entry is no "write "
             // entry.
             b.os.registry.refusedWrites = {2, 3};
         },
         {"HKCR\\SXFfile\\shell\\open\\command", "HKCR\\.sfc"},
         ClassesHive::ClassesRoot,
         "HKEY_CLASSES_ROOT\\.sfc",
         1021,
         false,
         false},
        {"the value before unreadable: not written over",
         [](Bench& b) { b.os.registry.unreadableKeys.insert(".sfc"); },
         {"HKCR\\SXFfile\\shell\\open\\command"},
         ClassesHive::ClassesRoot,
         "HKEY_CLASSES_ROOT\\.sfc",
         5,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        c.before(bench);

        const RegistrationResult result = WriteRegistration(bench.os, kSfcKind, kCommand);

        // Compares the whole list, so a missing write, an extra one or a changed order fails.
        EXPECT_EQ(bench.WritesTried(), c.tried);
        EXPECT_EQ(result.restored, c.restored);
        // Has to be an ASSERT: the lines below read through result.failure, which must not happen
        // when it is empty.
        ASSERT_EQ(result.failure.has_value(), !c.failedAt.empty());
        if (!result.failure) {
            // Read from the one hive the case names, so a value that landed in the other hive does
            // not pass. The empty name stands for the key's default value.
            EXPECT_EQ(bench.os.registry.Value(c.keptIn, "SXFfile\\shell\\open\\command", ""), RegistryText(kCommand));
            EXPECT_EQ(bench.os.registry.Value(c.keptIn, ".sfc", ""), RegistryText("SXFfile"));
            continue;
        }
        EXPECT_EQ(result.failure->where, c.failedAt);
        EXPECT_EQ(result.failure->status, c.status);
        EXPECT_EQ(result.failure->reading, c.reading);
        // Putting back means more than clearing the command: the key SXFfile did not exist before,
        // so it has to go too. When the put-back itself was refused, there is no such state to
        // check.
        if (c.restored) {
            EXPECT_EQ(bench.os.registry.ClassesDefault("SXFfile\\shell\\open\\command"), std::nullopt);
            EXPECT_FALSE(bench.os.ClassesKeyExists(ClassesHive::ClassesRoot, "SXFfile")) << "a made key stays";
        }
    }
}

}  // namespace
}  // namespace dxfsxf::test
