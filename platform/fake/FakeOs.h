// In-memory operating system for the window logic's tests: a registry of
// default values, a shell lookup that resolves associations the way
// FindExecutable does, the tree search on FakeFiles and a version table.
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

    long SetDefault(ClassesHive hive, const std::string& subKey, const std::string& value);
    std::optional<std::string> ClassesDefault(const std::string& subKey) const;
    std::optional<std::string> Read(Hive hive, const std::string& subKey) const;
    void Put(Hive hive, const std::string& subKey, const std::string& value);
    std::size_t WriteCount() const { return writes_; }

    bool machineWritable = true;
    bool userWritable = true;

private:
    std::map<std::string, std::string>& Map(Hive hive);
    const std::map<std::string, std::string>& Map(Hive hive) const;

    std::map<std::string, std::string> machine_;  // keys in lower case
    std::map<std::string, std::string> user_;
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
    long SetClassesDefault(ClassesHive hive, const std::string& subKey,
                           const std::string& value) override;
    void NotifyAssociationsChanged() override;
    std::string ErrorText(long code) override;

    std::string windowsDirectory = "C:\\WINDOWS";
    std::string tempFolder = "C:\\TEMP\\";
    FakeRegistry registry;
    std::map<std::string, FileVersion> versions;  // lower-case path -> version
    int associationNotifications = 0;

private:
    void Log(std::string entry);

    FakeFiles& files_;
    CallLog* log_;
};

}  // namespace dxfsxf::fake
