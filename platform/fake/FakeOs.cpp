#include "platform/fake/FakeOs.h"

#include "platform/ShellCommand.h"

namespace dxfsxf::fake {

namespace {
constexpr long kShellFileNotFound = 2;   // SE_ERR_FNF
constexpr long kShellNoAssociation = 31;  // SE_ERR_NOASSOC
constexpr long kShellSuccess = 33;

std::string LastExtension(const std::string& path) {
    const auto slash = path.rfind('\\');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

std::optional<std::string> Find(const std::map<std::string, std::string>& map, const std::string& key) {
    const auto it = map.find(LowerAscii(key));
    if (it == map.end()) return std::nullopt;
    return it->second;
}
}  // namespace

FakeRegistry::Keys& FakeRegistry::Map(Hive hive) { return hive == Hive::MachineClasses ? machine_ : user_; }
const FakeRegistry::Keys& FakeRegistry::Map(Hive hive) const {
    return hive == Hive::MachineClasses ? machine_ : user_;
}

void FakeRegistry::Put(Hive hive, const std::string& subKey, const std::string& value) {
    Map(hive)[LowerAscii(subKey)][""] = value;
}

long FakeRegistry::SetValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                            const std::string& value) {
    ++writes_;
    const std::string key = LowerAscii(subKey);
    // Through HKEY_CLASSES_ROOT a key goes to the user's classes only when it is there already.
    const bool toUser = hive == ClassesHive::CurrentUserClasses || user_.count(key) != 0;
    if (!(toUser ? userWritable : machineWritable)) return kErrorAccessDenied;
    (toUser ? user_ : machine_)[key][LowerAscii(valueName)] = value;
    return kErrorSuccess;
}

std::optional<std::string> FakeRegistry::ClassesValue(const std::string& subKey, const std::string& valueName) const {
    if (auto value = Read(Hive::UserClasses, subKey, valueName)) return value;
    return Read(Hive::MachineClasses, subKey, valueName);
}

std::optional<std::string> FakeRegistry::Read(Hive hive, const std::string& subKey,
                                              const std::string& valueName) const {
    const auto& keys = Map(hive);
    const auto key = keys.find(LowerAscii(subKey));
    if (key == keys.end()) return std::nullopt;
    return Find(key->second, valueName);
}

FakeOs::FakeOs(FakeFiles& files, CallLog* log) : files_(files), log_(log) {}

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
    Log("find " + document);
    (void)directory;
    if (!files_.Exists(document)) return {kShellFileNotFound, {}};
    const std::string extension = LastExtension(document);
    if (extension.empty()) return {kShellNoAssociation, {}};
    if (auto program = Find(shellOverride, extension)) return {kShellSuccess, *program};
    // The user's own choice outranks every class.
    auto progId = UserChoiceProgId(extension);
    if (!progId) progId = registry.ClassesDefault(extension);
    if (!progId || progId->empty()) return {kShellNoAssociation, {}};
    const auto command = registry.ClassesDefault(*progId + "\\shell\\open\\command");
    if (!command || command->empty()) return {kShellNoAssociation, {}};
    return {kShellSuccess, ProgramOfCommand(*command)};
}

std::optional<std::string> FakeOs::SearchTree(const std::string& root, const std::string& fileName,
                                              const SearchYield& yield) {
    Log("search " + root + " " + fileName);
    return files_.Search(root, fileName, yield);
}

std::optional<FileVersion> FakeOs::FileVersionOf(const std::string& path) {
    Log("version " + path);
    const auto it = versions.find(LowerAscii(path));
    if (it == versions.end()) return std::nullopt;
    return it->second;
}

long FakeOs::SetClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                             const std::string& value) {
    Log(std::string(hive == ClassesHive::ClassesRoot ? "write HKCR\\" : "write HKCU\\") + subKey +
        (valueName.empty() ? "" : " " + valueName));
    return registry.SetValue(hive, subKey, valueName, value);
}

std::optional<std::string> FakeOs::ClassesDefault(const std::string& subKey) {
    return registry.ClassesDefault(subKey);
}

std::optional<std::string> FakeOs::UserChoiceProgId(const std::string& extension) {
    if (auto latest = Find(userChoiceLatest, extension)) return latest;
    return Find(userChoice, extension);
}

bool FakeOs::OpenDefaultAppsSettings() {
    Log("settings");
    if (settingsStart) ++settingsOpened;
    return settingsStart;
}

bool FakeOs::OpenWithDialog(const std::string& file) {
    Log("open with " + file);
    if (dialogShows) dialogsShown.push_back(file);
    return dialogShows;
}

void FakeOs::NotifyAssociationsChanged() {
    Log("notify");
    ++associationNotifications;
}

std::string FakeOs::ErrorText(long code) {
    return code == kErrorAccessDenied ? "アクセスが拒否されました。" : "error " + std::to_string(code);
}

}  // namespace dxfsxf::fake
