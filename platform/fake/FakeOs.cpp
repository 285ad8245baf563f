#include "platform/fake/FakeOs.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"

namespace dxfsxf::fake {

namespace {
constexpr long kShellSuccess = 33;

std::optional<std::string> Find(const std::map<std::string, std::string>& map, const std::string& key) {
    const auto it = map.find(LowerAscii(key));
    if (it == map.end()) return std::nullopt;
    return it->second;
}
}  // namespace

namespace {
// Makes a key and those above it, as RegCreateKeyEx does: each stays until removed.
FakeRegistry::Values& MadeKey(FakeRegistry::Keys& keys, const std::string& key) {
    for (std::size_t end = key.find('\\'); end != std::string::npos; end = key.find('\\', end + 1))
        keys.try_emplace(key.substr(0, end));
    return keys[key];
}
}  // namespace

FakeRegistry::Keys& FakeRegistry::Map(Hive hive) { return hive == Hive::MachineClasses ? machine_ : user_; }
const FakeRegistry::Keys& FakeRegistry::Map(Hive hive) const { return hive == Hive::MachineClasses ? machine_ : user_; }

void FakeRegistry::Put(Hive hive, const std::string& subKey, const std::string& value) {
    MadeKey(Map(hive), LowerAscii(subKey))[""] = RegistryText(value);
}

FakeRegistry::Keys* FakeRegistry::Target(ClassesHive hive, const std::string& key, long& status) {
    status = kErrorSuccess;
    if (beforeWrite) beforeWrite(writes_ + 1);
    if (refusedWrites.count(++writes_)) return status = refusedError, nullptr;
    const bool toUser = hive == ClassesHive::CurrentUserClasses || user_.count(key) != 0;
    if (!(toUser ? userWritable : machineWritable)) return status = kErrorAccessDenied, nullptr;
    return toUser ? &user_ : &machine_;
}

long FakeRegistry::SetValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                            const RegistryValue& value) {
    const std::string key = LowerAscii(subKey);
    long status;
    Keys* keys = Target(hive, key, status);
    if (!keys && refusalsMakeKeys) MakeMissingKeys(hive, key);
    if (!keys) return status;
    MadeKey(*keys, key)[LowerAscii(valueName)] = value;
    return kErrorSuccess;
}

long FakeRegistry::DeleteValue(ClassesHive hive, const std::string& subKey, const std::string& valueName) {
    const std::string key = LowerAscii(subKey);
    long status;
    Keys* keys = Target(hive, key, status);
    if (!keys) return status;
    const auto found = keys->find(key);
    if (found != keys->end()) found->second.erase(LowerAscii(valueName));
    return kErrorSuccess;
}

namespace {
bool HasSubKeys(const FakeRegistry::Keys& keys, const std::string& key) {
    const auto below = keys.lower_bound(key + "\\");
    return below != keys.end() && below->first.starts_with(key + "\\");
}

bool HoldsKey(const FakeRegistry::Keys& keys, const std::string& key) {
    return keys.count(key) != 0 || HasSubKeys(keys, key);
}
}  // namespace

void FakeRegistry::MakeMissingKeys(ClassesHive hive, const std::string& key) {
    Keys& keys = hive == ClassesHive::CurrentUserClasses || user_.count(key) != 0 ? user_ : machine_;
    for (std::size_t end = key.find('\\');; end = key.find('\\', end + 1)) {
        const std::string above = key.substr(0, end);
        if (!KeyExists(hive, above)) keys.try_emplace(above);
        if (end == std::string::npos) break;
    }
}

bool FakeRegistry::KeyExists(ClassesHive hive, const std::string& subKey) const {
    const std::string key = LowerAscii(subKey);
    return HoldsKey(user_, key) || (hive == ClassesHive::ClassesRoot && HoldsKey(machine_, key));
}

std::vector<std::string> FakeRegistry::SubKeys(ClassesHive hive, const std::string& subKey) const {
    const std::string prefix = LowerAscii(subKey) + "\\";
    std::set<std::string> names;
    const auto collect = [&](const Keys& keys) {
        for (auto it = keys.lower_bound(prefix); it != keys.end() && it->first.starts_with(prefix); ++it)
            names.insert(it->first.substr(prefix.size(), it->first.find('\\', prefix.size()) - prefix.size()));
    };
    collect(user_);
    if (hive == ClassesHive::ClassesRoot) collect(machine_);
    return {names.begin(), names.end()};
}

long FakeRegistry::DeleteEmptyKey(ClassesHive hive, const std::string& subKey) {
    const std::string key = LowerAscii(subKey);
    if (undeletableKeys.count(key)) return kErrorAccessDenied;
    Keys& keys = hive == ClassesHive::CurrentUserClasses || HoldsKey(user_, key) ? user_ : machine_;
    const auto found = keys.find(key);
    if (found != keys.end() && found->second.empty() && !HasSubKeys(keys, key)) keys.erase(found);
    return kErrorSuccess;
}

std::optional<RegistryValue> FakeRegistry::Value(ClassesHive hive, const std::string& subKey,
                                                 const std::string& valueName) const {
    const auto in = [&](const Keys& keys) -> std::optional<RegistryValue> {
        const auto key = keys.find(LowerAscii(subKey));
        if (key == keys.end()) return std::nullopt;
        const auto value = key->second.find(LowerAscii(valueName));
        if (value == key->second.end()) return std::nullopt;
        return value->second;
    };
    if (auto value = in(user_)) return value;
    if (hive == ClassesHive::CurrentUserClasses) return std::nullopt;
    return in(machine_);
}

namespace {
std::optional<std::string> AsText(const std::optional<RegistryValue>& value) {
    if (!value) return std::nullopt;
    if (value->type == kRegNone) return std::string();
    return TextOf(*value);
}
}  // namespace

std::optional<std::string> FakeRegistry::ClassesValue(const std::string& subKey, const std::string& valueName) const {
    return AsText(Value(ClassesHive::ClassesRoot, subKey, valueName));
}

std::optional<std::string> FakeRegistry::Read(Hive hive, const std::string& subKey,
                                              const std::string& valueName) const {
    const auto& keys = Map(hive);
    const auto key = keys.find(LowerAscii(subKey));
    if (key == keys.end()) return std::nullopt;
    const auto value = key->second.find(LowerAscii(valueName));
    if (value == key->second.end()) return std::nullopt;
    return AsText(value->second);
}

FakeOs::FakeOs(FakeFiles& files, CallLog* log)
    : files_(files), log_(log), checks_(PlainWakeSignal(), [this](std::function<void()> job) {
          return workersStart && StartWorker(std::move(job));
      }) {}

// A worker still waiting on a held path goes on once the test is over.
FakeOs::~FakeOs() { files_.LetGo(); }

// The check runs on a copy of the files' set-up: its worker may outlive the test.
template <typename T>
T FakeOs::Patiently(const std::string& path, std::function<T()> check, T unanswered) {
    const std::string drive = LowerAscii(DriveOfPath(path));
    const bool mayWait = drive.starts_with("\\\\") || drivesThatMayWait.count(drive);
    return checks_.Check<T>(path, mayWait, std::move(check), std::move(unanswered));
}

bool FakeOs::IsFile(const std::string& path) {
    return Patiently<bool>(
        path, [files = files_, path] { return files.IsFile(path); }, false);
}

bool FakeOs::IsFolder(const std::string& path) {
    return Patiently<bool>(
        path, [files = files_, path] { return files.Exists(path) && !files.IsFile(path); }, false);
}

std::optional<bool> FakeOs::SameFile(const std::string& a, const std::string& b) {
    using Same = std::optional<bool>;
    const bool aAnswers = Patiently<bool>(
        a, [files = files_, a] { return files.WaitWhileHeld(a), true; }, false);
    const bool bAnswers = Patiently<bool>(
        b, [files = files_, b] { return files.WaitWhileHeld(b), true; }, false);
    if (!aAnswers || !bAnswers) return Same();
    return files_.SameFile(a, b);
}

void FakeOs::Log(std::string entry) {
    if (log_) log_->push_back(std::move(entry));
}

std::string FakeOs::WindowsDirectoryBuffer(std::size_t bufferSize) {
    std::string buffer(bufferSize, ' ');
    if (windowsDirectory.size() < bufferSize) {
        buffer.replace(0, windowsDirectory.size(), windowsDirectory);
        buffer[windowsDirectory.size()] = '\0';
    }
    return buffer;
}

std::string FakeOs::TempFolder() { return tempFolder; }

ShellLookup FakeOs::ExecutableFor(const std::string& document, const std::string& directory) {
    const bool here = ShellMayBeAskedHere(*this, ExtensionOf(document));
    Log((here ? "find " : "find in a child ") + document);
    if (!here) {
        if (!ChildLooksAtTheWindow()) return {kShellNoAnswer, {}, true};
        // Wine's dies on a quote its program never closes, or a path too long for its buffer.
        if (childGivesNoAnswer || !FindExecutableMayBeAsked(*this, ExtensionOf(document)))
            return {kShellNoAnswer, {}, true};
        ShellLookup lookup = ExecutableForHere(document, directory);
        lookup.askedInAChild = true;
        return lookup;
    }
    return ExecutableForHere(document, directory);
}

ShellLookup FakeOs::ExecutableForHere(const std::string& document, const std::string& directory) {
    (void)directory;
    if (onFind) onFind(document);
    if (findError) return {findError, {}};
    if (!files_.Exists(document)) return {kShellFileNotFound, {}};
    const std::string extension = ExtensionOf(document);
    if (extension.empty()) return {kShellNoAssociation, {}};
    // Asked here, Wine's would end the program: the child must have been asked.
    if (!FindExecutableMayBeAsked(*this, extension))
        throw std::length_error("FindExecutable would never return from the command of " + extension);
    if (auto program = Find(shellOverride, extension)) return {kShellSuccess, *program};
    const ShellCommandRead read = CommandOfExtension(*this, extension);
    const auto command = CommandText(read);
    if (!command || command->empty()) return {kShellNoAssociation, {}};
    // Wine's takes a command of 1,024 characters or more for no association (measured).
    if (Utf16Length(*command) >= 1024) return {kShellNoAssociation, {}};
    if (read.status != ShellCommandRead::Status::Command) return {kShellSuccess, ProgramOfCommand(*command)};
    // The document put in for its placeholders, then the variables expanded
    // and the blanks before the program skipped. Wine's expands a missing or
    // empty variable to its bare name and skips nothing: a blank first names
    // no program (measured).
    std::string filled = read.stored;
    for (const char* placeholder : {"%1", "%L", "%l", "%*"})
        for (auto at = filled.find(placeholder); at != std::string::npos; at = filled.find(placeholder, at + 1)) {
            filled.replace(at, 2, document);
            at += document.size() - 1;
        }
    filled = Expanded(filled, findsAsWine);
    if (findsAsWine && filled.starts_with(' ')) return {kShellSuccess, {}};
    if (!findsAsWine) filled = std::string(TrimmedStart(filled, " \t"));
    return {kShellSuccess, ProgramOfCommand(filled)};
}

std::optional<std::string> FakeOs::CommandOf(const std::string& association) {
    return CommandText(association.starts_with(".") ? CommandOfExtension(*this, association)
                                                    : CommandTheShellReads(*this, association));
}

std::optional<std::string> FakeOs::CommandText(const ShellCommandRead& read) const {
    switch (read.status) {
        case ShellCommandRead::Status::Command: return read.text;
        // The shell reads any value as text: a number's bytes come back as characters (REG_DWORD 0x00410041: "䅁").
        case ShellCommandRead::Status::NotText: {
            RegistryValue asText = *registry.Value(ClassesHive::ClassesRoot, read.key, "");
            asText.type = kRegSz;
            return TextOf(asText).value_or("");
        }
        case ShellCommandRead::Status::NoCommand:
        case ShellCommandRead::Status::Unreadable: break;
    }
    return std::nullopt;
}

std::string FakeOs::Expanded(const std::string& text, bool asWineFinds) const {
    std::string expanded;
    for (std::size_t at = 0; at < text.size();) {
        const auto open = text.find('%', at), close = open == std::string::npos ? open : text.find('%', open + 1);
        auto value = close == std::string::npos ? std::nullopt
                                                : Find(environment, text.substr(open + 1, close - open - 1));
        if (asWineFinds && close != std::string::npos && (!value || value->empty()))
            value = text.substr(open + 1, close - open - 1);
        if (!value) {
            // No variable of that name: the text stays, as Windows leaves it.
            const auto end = close == std::string::npos ? text.size() : close;
            expanded += text.substr(at, end - at);
            at = end;
            continue;
        }
        expanded += text.substr(at, open - at) + *value;
        at = close + 1;
    }
    return expanded;
}

// The window answers while the child does; an end asked meanwhile leaves no answer.
bool FakeOs::ChildLooksAtTheWindow() {
    for (int look = 0; look < childLooks; ++look)
        if (answerWindow_ && !answerWindow_()) return false;
    return true;
}

ShellText FakeOs::AskedAsTheShellIs(const std::string& what, const std::string& association,
                                    const std::function<std::optional<std::string>()>& query) {
    const bool here = ShellMayBeAskedHere(*this, association);
    Log(what + (here ? " of " : " in a child of ") + association);
    if (!here && (!ChildLooksAtTheWindow() || childGivesNoAnswer)) return {false, std::nullopt};
    return {true, query()};
}

ShellText FakeOs::ShellProgramOf(const std::string& association) {
    return AskedAsTheShellIs("program", association, [&] { return ShellProgramHere(association); });
}

ShellText FakeOs::ShellCommandOf(const std::string& association) {
    return AskedAsTheShellIs("command", association, [&] { return ShellCommandHere(association); });
}

std::optional<std::string> FakeOs::ShellProgramHere(const std::string& association) {
    if (auto program = Find(shellOverride, association)) return program;
    if (auto program = Find(shellsOwnAnswer, association)) return program;
    const auto command = CommandOf(association);
    if (!command || command->empty()) return std::nullopt;
    // The fake's query is the command itself.
    return ShellsOwnProgram(
        *command, [this](const std::string& path) { return IsFile(path); },
        [] { return std::optional<std::string>(); });
}

std::optional<std::string> FakeOs::ShellCommandHere(const std::string& association) {
    const auto command = CommandOf(association);
    if (!command || command->empty()) return std::nullopt;
    return command;
}

SearchResult FakeOs::SearchTree(const std::string& root, const std::string& fileName, const SearchYield& yield) {
    Log("search " + root + " " + fileName);
    return files_.Search(root, fileName, yield);
}

VersionRead FakeOs::FileVersionOf(const std::string& path) {
    Log("version " + path);
    using Status = VersionRead::Status;
    const auto it = versions.find(LowerAscii(path));
    VersionRead read = it == versions.end() ? VersionRead{} : VersionRead{Status::Read, it->second};
    if (heldWithoutSharing.count(LowerAscii(path))) read = {Status::Unreadable, {}};
    return Patiently<VersionRead>(path, [files = files_, path, read] { return files.WaitWhileHeld(path), read; },
                                  {Status::Unreadable, {}});
}

namespace {
std::string Where(ClassesHive hive, const std::string& subKey, const std::string& valueName) {
    return std::string(hive == ClassesHive::ClassesRoot ? "HKCR\\" : "HKCU\\") + subKey +
           (valueName.empty() ? "" : " " + valueName);
}
}  // namespace

std::optional<std::string> FakeOs::FileDescriptionOf(const std::string& path) { return Find(descriptions, path); }

long FakeOs::SetClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                             const RegistryValue& value) {
    Log("write " + Where(hive, subKey, valueName));
    return registry.SetValue(hive, subKey, valueName, value);
}

ValueRead FakeOs::ClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName) {
    if (registry.unreadableKeys.count(LowerAscii(subKey))) return {kErrorAccessDenied, std::nullopt};
    return {kErrorSuccess, registry.Value(hive, subKey, valueName)};
}

long FakeOs::DeleteClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName) {
    Log("delete " + Where(hive, subKey, valueName));
    return registry.DeleteValue(hive, subKey, valueName);
}

long FakeOs::DeleteEmptyClassesKey(ClassesHive hive, const std::string& subKey) {
    Log("delete key " + Where(hive, subKey, ""));
    return registry.DeleteEmptyKey(hive, subKey);
}

std::optional<std::string> FakeOs::ClassesDefault(const std::string& subKey) { return registry.ClassesDefault(subKey); }

std::optional<std::string> FakeOs::UserChoiceProgId(const std::string& extension) {
    // An empty ProgId is no choice.
    if (auto latest = Find(userChoiceLatest, extension); latest && !latest->empty()) return latest;
    if (auto older = Find(userChoice, extension); older && !older->empty()) return older;
    return std::nullopt;
}

bool FakeOs::OpenDefaultAppsSettings() {
    Log("settings");
    if (settingsStart) ++settingsOpened;
    return settingsStart;
}

ProbeCreation FakeOs::CreateProbeFile(const std::string& path) {
    Log("create " + path);
    return files_.CreateProbeFile(path, [this, path] { Log("release " + path); });
}

void FakeOs::NotifyAssociationsChanged() {
    Log("notify");
    ++associationNotifications;
}

std::string FakeOs::ErrorText(long code) {
    return code == kErrorAccessDenied ? "アクセスが拒否されました。" : "エラー " + std::to_string(code);
}

void FakeOs::KeepOpenWithPick(const std::string& file, const std::string& progId) {
    userChoice[LowerAscii(ExtensionOf(file))] = progId;
}

bool FakeOs::SameFileName(const std::string& a, const std::string& b) { return SameNameAsWindowsCompares(a, b); }

}  // namespace dxfsxf::fake
