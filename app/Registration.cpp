#include "app/Registration.h"

#include "app/Captions.h"
#include "app/VersionRule.h"
#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"

namespace dxfsxf {

std::optional<Refusal> RefusalBeforeWriting(OsServices& os, const std::string& program, const TargetProgram& target,
                                            const FileKind& kind) {
    // Quoted, the path must fit FindExecutable's buffer, which the shell reads the command into.
    if (!FitsFindExecutable(program))
        return Refusal{
            .box = {message::PathTooLong(program, Utf16Length(program), kLongestShellProgramPath), kRegistrationTitle}};
    // The shell expands % sequences in an open command: such a path would open another program.
    if (program.find('%') != std::string::npos)
        return Refusal{.box = {message::PercentInPath(program), kRegistrationTitle}};
    // Moved or removed since the search: a command to a missing program opens nothing.
    if (!os.IsFile(program))
        return Refusal{.box = {message::ProgramGone(program), kRegistrationTitle}, .disallow = true};
    // A kind that takes any version (every text reads at least as much as none) needs no read.
    if (VersionAllows(target, kind, "")) return std::nullopt;
    // Held open without sharing, or on a drive that did not answer: no answer yet, so the button stays.
    const std::optional<std::string> read = VersionTextOf(os, program);
    if (!read) return Refusal{.box = {message::VersionUnreadable(program, kRunCaption), kRegistrationTitle}};
    // Replaced since the search by a version the rule does not allow for the kind.
    const std::string& version = *read;
    if (!VersionAllows(target, kind, version))
        return Refusal{.box = {message::VersionNoLongerAllows(kind.name, version), kRegistrationTitle},
                       .disallow = true,
                       .version = version};
    return std::nullopt;
}

namespace {

struct ClassesWrite {
    std::string key, name;
    RegistryValue value;
};

struct WrittenValue {
    ClassesHive hive;
    const ClassesWrite* write;
    std::optional<RegistryValue> before;  // nothing: there was none
    std::vector<std::string> newKeys;     // made by the write, outermost first
};

class Writer {
public:
    explicit Writer(OsServices& os) : os_(os) {}

    RegistrationResult Write(const std::vector<ClassesWrite>& writes);

private:
    RegistrationResult Failed(const WrittenValue& at, long status, bool reading);
    std::vector<std::string> MissingKeys(ClassesHive hive, const std::string& key);
    void RemoveNewKeys(const WrittenValue& value);
    bool PutBack();

    OsServices& os_;
    std::vector<WrittenValue> written_;
    bool keyLeft_ = false;  // a key a write made could not be taken away
};

RegistrationResult Writer::Write(const std::vector<ClassesWrite>& writes) {
    for (const ClassesWrite& write : writes) {
        WrittenValue done{ClassesHive::ClassesRoot, &write, {}, MissingKeys(ClassesHive::ClassesRoot, write.key)};
        // A value that cannot be read could not be put back: nothing is written over it.
        const auto readBefore = [&] {
            const ValueRead before = os_.ClassesValue(done.hive, write.key, write.name);
            done.before = before.value;
            return before.status;
        };
        if (const long status = readBefore(); status != kErrorSuccess) return Failed(done, status, true);
        long status = os_.SetClassesValue(done.hive, write.key, write.name, write.value);
        // Without administrator rights a new key under HKEY_CLASSES_ROOT is
        // refused; the user's own classes then take the same value, and win for that user.
        if (status == kErrorAccessDenied) {
            // The refused write may have made its keys before its value was refused.
            RemoveNewKeys(done);
            done.hive = ClassesHive::CurrentUserClasses;
            done.newKeys = MissingKeys(done.hive, write.key);
            if (const long read = readBefore(); read != kErrorSuccess) return Failed(done, read, true);
            status = os_.SetClassesValue(done.hive, write.key, write.name, write.value);
        }
        if (status != kErrorSuccess) {
            // The refused write may have made its keys before its value was refused.
            RemoveNewKeys(done);
            return Failed(done, status, false);
        }
        written_.push_back(std::move(done));
    }
    return {};
}

RegistrationResult Writer::Failed(const WrittenValue& at, long status, bool reading) {
    RegistrationResult result;
    result.failure = RegistrationResult::Failure{ClassesPath(at.hive, at.write->key), status, reading};
    result.restored = PutBack() && !keyLeft_;
    return result;
}

// The key and those above it that are not there yet, outermost first.
std::vector<std::string> Writer::MissingKeys(ClassesHive hive, const std::string& key) {
    std::vector<std::string> missing;
    for (std::size_t end = key.find('\\');; end = key.find('\\', end + 1)) {
        std::string above = key.substr(0, end);
        if (!os_.ClassesKeyExists(hive, above)) missing.push_back(std::move(above));
        if (end == std::string::npos) break;
    }
    return missing;
}

// Removes, deepest first, the keys a write made, where they hold nothing now.
void Writer::RemoveNewKeys(const WrittenValue& value) {
    for (auto key = value.newKeys.rbegin(); key != value.newKeys.rend(); ++key)
        if (os_.DeleteEmptyClassesKey(value.hive, *key) != kErrorSuccess) keyLeft_ = true;
}

// Puts back, last first, what the writes replaced, and takes away the keys
// they made; false when a value could not be put back.
bool Writer::PutBack() {
    bool restored = true;
    for (auto value = written_.rbegin(); value != written_.rend(); ++value) {
        const ClassesWrite& write = *value->write;
        const long status = value->before ? os_.SetClassesValue(value->hive, write.key, write.name, *value->before)
                                          : os_.DeleteClassesValue(value->hive, write.key, write.name);
        restored = restored && status == kErrorSuccess;
        RemoveNewKeys(*value);
    }
    written_.clear();
    return restored;
}

}  // namespace

RegistrationResult WriteRegistration(OsServices& os, const FileKind& kind, const std::string& command) {
    const std::string extension(kind.extensionKey), progId(kind.progId), openWith = extension + "\\OpenWithProgids";
    std::vector<ClassesWrite> writes = {
        {std::string(kind.openCommandKey), "", RegistryText(command)},
        {extension, "", RegistryText(progId)},
        // Lists the program for the kind in Settings and the Open-with dialog.
        {openWith, progId, EmptyEntry()},
    };
    // The program the extension named stays one click away in the same lists.
    const auto earlier = os.ClassesDefault(extension);
    if (earlier && !earlier->empty() && LowerAscii(*earlier) != LowerAscii(progId) &&
        os.ClassesDefault(*earlier + "\\shell\\open\\command").value_or("") != "" &&
        os.ClassesValue(ClassesHive::ClassesRoot, openWith, *earlier) == ValueRead{})
        writes.push_back({openWith, *earlier, EmptyEntry()});
    return Writer(os).Write(writes);
}

std::string ClassesPath(ClassesHive hive, const std::string& key) {
    return (hive == ClassesHive::ClassesRoot ? "HKEY_CLASSES_ROOT\\" : "HKEY_CURRENT_USER\\Software\\Classes\\") + key;
}

}  // namespace dxfsxf
