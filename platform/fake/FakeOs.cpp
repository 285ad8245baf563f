#include "platform/fake/FakeOs.h"

namespace dxfsxf::fake {

namespace {
constexpr long kShellFileNotFound = 2;   // SE_ERR_FNF
constexpr long kShellNoAssociation = 31;  // SE_ERR_NOASSOC
constexpr long kShellSuccess = 33;

// The program a shell open command starts: the quoted first token, or the
// text up to the first blank.
std::string ExecutableOfCommand(const std::string& command) {
    if (!command.empty() && command.front() == '"') {
        const auto close = command.find('"', 1);
        return command.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return command.substr(0, command.find(' '));
}

std::string LastExtension(const std::string& path) {
    const auto slash = path.rfind('\\');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}
}  // namespace

std::map<std::string, std::string>& FakeRegistry::Map(Hive hive) {
    return hive == Hive::MachineClasses ? machine_ : user_;
}
const std::map<std::string, std::string>& FakeRegistry::Map(Hive hive) const {
    return hive == Hive::MachineClasses ? machine_ : user_;
}

void FakeRegistry::Put(Hive hive, const std::string& subKey, const std::string& value) {
    Map(hive)[LowerAscii(subKey)] = value;
}

long FakeRegistry::SetDefault(ClassesHive hive, const std::string& subKey, const std::string& value) {
    ++writes_;
    const std::string key = LowerAscii(subKey);
    // Through HKEY_CLASSES_ROOT a key goes to the user's classes only when it is there already.
    const bool toUser = hive == ClassesHive::CurrentUserClasses || user_.count(key) != 0;
    if (!(toUser ? userWritable : machineWritable)) return kErrorAccessDenied;
    (toUser ? user_ : machine_)[key] = value;
    return kErrorSuccess;
}

std::optional<std::string> FakeRegistry::ClassesDefault(const std::string& subKey) const {
    if (auto value = Read(Hive::UserClasses, subKey)) return value;
    return Read(Hive::MachineClasses, subKey);
}

std::optional<std::string> FakeRegistry::Read(Hive hive, const std::string& subKey) const {
    const auto& map = Map(hive);
    const auto it = map.find(LowerAscii(subKey));
    if (it == map.end()) return std::nullopt;
    return it->second;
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
    const auto progId = extension.empty() ? std::nullopt : registry.ClassesDefault(extension);
    if (!progId || progId->empty()) return {kShellNoAssociation, {}};
    const auto command = registry.ClassesDefault(*progId + "\\shell\\open\\command");
    if (!command || command->empty()) return {kShellNoAssociation, {}};
    return {kShellSuccess, ExecutableOfCommand(*command)};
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

long FakeOs::SetClassesDefault(ClassesHive hive, const std::string& subKey, const std::string& value) {
    Log(std::string(hive == ClassesHive::ClassesRoot ? "write HKCR\\" : "write HKCU\\") + subKey);
    return registry.SetDefault(hive, subKey, value);
}

void FakeOs::NotifyAssociationsChanged() {
    Log("notify");
    ++associationNotifications;
}

std::string FakeOs::ErrorText(long code) {
    return code == kErrorAccessDenied ? "アクセスが拒否されました。" : "error " + std::to_string(code);
}

}  // namespace dxfsxf::fake
