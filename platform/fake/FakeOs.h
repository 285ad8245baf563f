// In-memory operating system for the window logic's tests: a registry of
// class values, a shell lookup that resolves associations the way
// FindExecutable does on Windows 8 and later (the user's choice, then the
// user's classes, then the machine's), the tree search on FakeFiles and a
// version table.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/OsServices.h"
#include "platform/fake/FakeFiles.h"

namespace dxfsxf::fake {

// Calls in the order they were made, for tests that check sequences.
using CallLog = std::vector<std::string>;

// HKEY_CLASSES_ROOT as a merged view of the machine's and the user's classes.
class FakeRegistry {
public:
    enum class Hive { MachineClasses, UserClasses };

    long SetValue(ClassesHive hive, const std::string& subKey, const std::string& valueName, const std::string& value);
    // A value as HKEY_CLASSES_ROOT shows it: the user's, else the machine's.
    std::optional<std::string> ClassesValue(const std::string& subKey, const std::string& valueName = "") const;
    std::optional<std::string> ClassesDefault(const std::string& subKey) const { return ClassesValue(subKey); }
    std::optional<std::string> Read(Hive hive, const std::string& subKey, const std::string& valueName = "") const;
    void Put(Hive hive, const std::string& subKey, const std::string& value);
    std::size_t WriteCount() const { return writes_; }

    bool machineWritable = true;
    bool userWritable = true;

private:
    using Values = std::map<std::string, std::string>;  // lower-case value name -> value
    using Keys = std::map<std::string, Values>;         // lower-case key -> its values
    Keys& Map(Hive hive);
    const Keys& Map(Hive hive) const;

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
    std::optional<std::string> SearchTree(const std::string& root, const std::string& fileName,
                                          const SearchYield& yield) override;
    std::optional<FileVersion> FileVersionOf(const std::string& path) override;
    long SetClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                         const std::string& value) override;
    std::optional<std::string> ClassesDefault(const std::string& subKey) override;
    std::optional<std::string> UserChoiceProgId(const std::string& extension) override;
    unsigned WindowsMajorVersion() override { return windowsMajorVersion; }
    bool OpenDefaultAppsSettings() override;
    bool OpenWithDialog(const std::string& file) override;
    void NotifyAssociationsChanged() override;
    std::string ErrorText(long code) override;

    std::string windowsDirectory = "C:\\WINDOWS";
    std::string tempFolder = "C:\\TEMP\\";
    FakeRegistry registry;
    // The user's choices per lower-case extension, as Windows keeps them.
    std::map<std::string, std::string> userChoiceLatest;
    std::map<std::string, std::string> userChoice;
    // A setting of Windows' own that outranks even the user's choice, per
    // lower-case extension: the program the shell names whatever the classes say.
    std::map<std::string, std::string> shellOverride;
    std::map<std::string, FileVersion> versions;  // lower-case path -> version
    unsigned windowsMajorVersion = 10;
    bool settingsStart = true;  // whether Settings and the dialog can show
    bool dialogShows = true;
    int settingsOpened = 0;
    std::vector<std::string> dialogsShown;  // the files the Open-with dialog was shown for
    int associationNotifications = 0;

private:
    void Log(std::string entry);

    FakeFiles& files_;
    CallLog* log_;
};

}  // namespace dxfsxf::fake
