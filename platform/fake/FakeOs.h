// In-memory operating system for the window logic's tests: a registry of
// class values, a shell lookup that resolves associations the way
// FindExecutable does on Windows 8 and later (the user's choice, then the
// user's classes, then the machine's), the tree search on FakeFiles and a
// version table.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/OsServices.h"
#include "platform/PatientChecks.h"
#include "platform/ShellCommand.h"
#include "platform/fake/FakeFiles.h"

namespace dxfsxf::fake {

// Calls in the order they were made, for tests that check sequences.
using CallLog = std::vector<std::string>;

// HKEY_CLASSES_ROOT as a merged view of the machine's and the user's classes.
class FakeRegistry {
public:
    enum class Hive { MachineClasses, UserClasses };
    using Values = std::map<std::string, RegistryValue>;  // lower-case value name -> value
    using Keys = std::map<std::string, Values>;           // lower-case key -> its values

    long SetValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                  const RegistryValue& value);
    long DeleteValue(ClassesHive hive, const std::string& subKey, const std::string& valueName);
    // A key as the hive shows it. Keys are kept as Windows keeps them: a
    // write makes the key and those above it, and each stays until removed.
    bool KeyExists(ClassesHive hive, const std::string& subKey) const;
    // The names of a key's subkeys as the hive shows them, in the registry's (sorted) order.
    std::vector<std::string> SubKeys(ClassesHive hive, const std::string& subKey) const;
    long DeleteEmptyKey(ClassesHive hive, const std::string& subKey);
    // A value as the hive shows it; through HKEY_CLASSES_ROOT: the user's, else the machine's.
    std::optional<RegistryValue> Value(ClassesHive hive, const std::string& subKey, const std::string& valueName) const;
    // Texts, for the tests: a REG_NONE value reads as empty text.
    std::optional<std::string> ClassesValue(const std::string& subKey, const std::string& valueName = "") const;
    std::optional<std::string> ClassesDefault(const std::string& subKey) const { return ClassesValue(subKey); }
    std::optional<std::string> Read(Hive hive, const std::string& subKey, const std::string& valueName = "") const;
    void Put(Hive hive, const std::string& subKey, const std::string& value);
    // Every key and value of a hive, to compare whole.
    const Keys& All(Hive hive) const { return Map(hive); }
    std::size_t WriteCount() const { return writes_; }

    bool machineWritable = true;
    bool userWritable = true;
    // Refuses these writes (counted from 1, removals included) with refusedError,
    // as a volatile key refuses a lasting subkey.
    std::set<std::size_t> refusedWrites;
    long refusedError = 1021;  // ERROR_CHILD_MUST_BE_VOLATILE
    // A refused value write makes its missing keys first, as RegCreateKeyEx
    // may succeed before RegSetValueEx is refused.
    bool refusalsMakeKeys = false;
    // What another program writes meanwhile: called before the write of that number.
    std::function<void(std::size_t write)> beforeWrite;
    // Keys (lower case) that may not be removed: the removal fails with ERROR_ACCESS_DENIED.
    std::set<std::string> undeletableKeys;
    // Keys (lower case) whose values cannot be read: the read fails with ERROR_ACCESS_DENIED.
    std::set<std::string> unreadableKeys;

private:
    Keys& Map(Hive hive);
    const Keys& Map(Hive hive) const;
    // Where a write goes: through HKEY_CLASSES_ROOT to the user's classes only
    // when the key is there already; nothing when it is refused.
    Keys* Target(ClassesHive hive, const std::string& key, long& status);
    // The keys a write would make, as the hive shows them missing.
    void MakeMissingKeys(ClassesHive hive, const std::string& key);

    Keys machine_;
    Keys user_;
    std::size_t writes_ = 0;
};

class FakeOs : public OsServices {
public:
    FakeOs(FakeFiles& files, CallLog* log = nullptr);

    std::string WindowsDirectoryBuffer(std::size_t bufferSize) override;
    std::string TempFolder() override;
    ShellLookup ExecutableFor(const std::string& document, const std::string& directory) override;
    // FindExecutable asked in this process, whatever the command: it throws
    // std::length_error where Wine's would end the process.
    ShellLookup ExecutableForHere(const std::string& document, const std::string& directory);
    SearchResult SearchTree(const std::string& root, const std::string& fileName, const SearchYield& yield) override;
    bool IsFile(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    std::optional<bool> SameFile(const std::string& a, const std::string& b) override;
    VersionRead FileVersionOf(const std::string& path) override;
    std::optional<std::string> FileDescriptionOf(const std::string& path) override;
    [[nodiscard]] long SetClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                                       const RegistryValue& value) override;
    ValueRead ClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName) override;
    [[nodiscard]] long DeleteClassesValue(ClassesHive hive, const std::string& subKey,
                                          const std::string& valueName) override;
    bool ClassesKeyExists(ClassesHive hive, const std::string& subKey) override {
        return registry.KeyExists(hive, subKey);
    }
    std::vector<std::string> ClassesSubKeys(ClassesHive hive, const std::string& subKey) override {
        return registry.SubKeys(hive, subKey);
    }
    [[nodiscard]] long DeleteEmptyClassesKey(ClassesHive hive, const std::string& subKey) override;
    std::optional<std::string> ClassesDefault(const std::string& subKey) override;
    ShellText ShellProgramOf(const std::string& association) override;
    ShellText ShellCommandOf(const std::string& association) override;
    bool ProfileListsExtension(const std::string& extension) override {
        return winIniExtensions.count(LowerAscii(extension)) > 0;
    }
    std::optional<std::string> UserChoiceProgId(const std::string& extension) override;
    PolicyOn DefaultAppsPolicyFor(const std::string& extension) override {
        const auto it = policy.find(LowerAscii(extension));
        return it == policy.end() ? PolicyOn::Nothing : it->second;
    }
    WindowsVersion WindowsVersionNumber() override { return windowsVersion; }
    bool OpenDefaultAppsSettings() override;
    ProbeCreation CreateProbeFile(const std::string& path) override;
    void NotifyAssociationsChanged() override;
    std::string ExpandEnvironment(const std::string& text) override { return Expanded(text); }
    std::string ErrorText(long code) override;
    bool SameFileName(const std::string& a, const std::string& b) override;
    void WaitWith(std::function<bool()> keepWaiting) override { checks_.WaitWith(std::move(keepWaiting)); }
    void AnswerWindowWith(std::function<bool()> answerWindow) override { answerWindow_ = std::move(answerWindow); }
    std::vector<std::string> TakeUnansweredDrives() override { return checks_.TakeUnanswered(); }
    // What Windows keeps when the user picks a ProgID in the Open-with dialog for a file.
    void KeepOpenWithPick(const std::string& file, const std::string& progId);

    std::string windowsDirectory = "C:\\WINDOWS";
    // What %name% sequences expand to, per lower-case name.
    std::map<std::string, std::string> environment{{"systemroot", "C:\\WINDOWS"},
                                                   {"programfiles", "C:\\Program Files"}};
    std::string tempFolder = "C:\\TEMP\\";
    FakeRegistry registry;
    // The user's choices per lower-case extension, as Windows keeps them.
    std::map<std::string, std::string> userChoiceLatest;
    std::map<std::string, std::string> userChoice;
    // A setting of Windows' own that outranks even the user's choice, per
    // lower-case extension: the program the shell names whatever the classes say.
    std::map<std::string, std::string> shellOverride;
    // What the shell's own query (AssocQueryString) names for a class where it
    // differs from FindExecutable's answer, per lower-case class.
    std::map<std::string, std::string> shellsOwnAnswer;
    std::map<std::string, FileVersion> versions;  // lower-case path -> version
    // Lower-case paths of files another program holds open without sharing:
    // they are there, but their version cannot be read.
    std::set<std::string> heldWithoutSharing;
    std::map<std::string, std::string> descriptions;          // lower-case path -> file description
    WindowsVersion windowsVersion{10, 0, 19045};              // Windows 10 22H2
    std::function<void(const std::string& document)> onFind;  // what the test sees when ExecutableFor is asked
    bool findsAsWine = false;                                 // FindExecutable's answers as Wine 8's, where they differ
    long findError = 0;                      // what ExecutableFor fails with (SE_ERR_OOM 8...); 0: it answers
    std::map<std::string, PolicyOn> policy;  // per lower-case extension: the office's default associations
    bool settingsStart = true;               // whether Settings can show
    int settingsOpened = 0;
    int associationNotifications = 0;
    // Drives (lower case: "z:", "\\\\server\\cad") that may not answer at once, as a
    // network or removable drive may; every share may.
    std::set<std::string> drivesThatMayWait;
    bool workersStart = true;  // whether a check may run on a worker
    // Lower-case extensions (".dxf") that win.ini's [extensions] lists.
    std::set<std::string> winIniExtensions;
    // Whether the child that answers the shell's questions of shapes not
    // known to be safe dies, hangs or writes no reply; else it answers as
    // here, but dies where Wine's FindExecutable does.
    bool childGivesNoAnswer = false;
    int childLooks = 1;  // how often the window is answered while the child answers

    ~FakeOs() override;
    FakeOs(const FakeOs&) = delete;
    FakeOs& operator=(const FakeOs&) = delete;

private:
    template <typename T>
    T Patiently(const std::string& path, std::function<T()> check, T unanswered);

    void Log(std::string entry);
    std::optional<std::string> ShellProgramHere(const std::string& association);
    std::optional<std::string> ShellCommandHere(const std::string& association);
    bool ChildLooksAtTheWindow();
    // The shell's query, here where the association is of a safe shape, else in the child.
    ShellText AskedAsTheShellIs(const std::string& what, const std::string& association,
                                const std::function<std::optional<std::string>()>& query);
    // The command the shell reads for a class, as the shell reads it: the
    // user's choice first for an extension, then its ProgID, then its own verbs.
    std::optional<std::string> CommandOf(const std::string& association);
    // A command read, as text: a value that is no text comes back as its bytes.
    std::optional<std::string> CommandText(const ShellCommandRead& read) const;
    // asWineFinds: a missing or empty variable becomes its bare name, as in
    // Wine's FindExecutable.
    std::string Expanded(const std::string& text, bool asWineFinds = false) const;

    FakeFiles& files_;
    CallLog* log_;
    PatientChecks checks_;
    std::function<bool()> answerWindow_;
};

}  // namespace dxfsxf::fake
