// The operating-system services on Windows, through the wide calls.
#pragma once

#include <optional>

#include "platform/OsServices.h"
#include "platform/win32/SystemLibrary.h"

namespace dxfsxf::win32 {

class Win32Os : public OsServices {
public:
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
    unsigned WindowsMajorVersion() override;
    bool OpenDefaultAppsSettings() override;
    bool OpenWithDialog(const std::string& file) override;
    void NotifyAssociationsChanged() override;
    std::string ErrorText(long code) override;

private:
    // Loaded when first needed, from the system folder.
    std::optional<SystemLibrary> version_;
};

}  // namespace dxfsxf::win32
