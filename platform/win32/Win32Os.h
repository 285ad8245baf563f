// The operating-system services on Windows, through the wide calls.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/OsServices.h"
#include "platform/PatientChecks.h"
#include "platform/ShellQuestion.h"
#include "platform/win32/DriveMayWait.h"
#include "platform/win32/SystemLibrary.h"

namespace dxfsxf::win32 {

// ShellExecuteExW, the seam through which the program opens Settings.
bool ShellExecute(SHELLEXECUTEINFOW& request);
using ShellExecuteFn = bool (*)(SHELLEXECUTEINFOW& request);

class Win32Os : public OsServices {
public:
    // childProgram: the exe that answers the shell's questions in a child
    // process: dxfsxf.exe (OwnProgramPath() in the program itself), never
    // another program, which would not know the switch; empty for none, where
    // every question that must go to a child has no answer.
    explicit Win32Os(std::wstring childProgram, ShellExecuteFn shellExecute = &ShellExecute);

    // The child's answer: the question asked here, in this process.
    ShellReply AnswerHere(const ShellQuestion& question);

    std::string WindowsDirectoryBuffer(std::size_t bufferSize) override;
    std::string TempFolder() override;
    ShellLookup ExecutableFor(const std::string& document, const std::string& directory) override;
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
    bool ClassesKeyExists(ClassesHive hive, const std::string& subKey) override;
    std::vector<std::string> ClassesSubKeys(ClassesHive hive, const std::string& subKey) override;
    [[nodiscard]] long DeleteEmptyClassesKey(ClassesHive hive, const std::string& subKey) override;
    std::optional<std::string> ClassesDefault(const std::string& subKey) override;
    ShellText ShellProgramOf(const std::string& association) override;
    ShellText ShellCommandOf(const std::string& association) override;
    bool ProfileListsExtension(const std::string& extension) override;
    std::optional<std::string> UserChoiceProgId(const std::string& extension) override;
    PolicyOn DefaultAppsPolicyFor(const std::string& extension) override;
    WindowsVersion WindowsVersionNumber() override;
    bool OpenDefaultAppsSettings() override;
    ProbeCreation CreateProbeFile(const std::string& path) override;
    void NotifyAssociationsChanged() override;
    std::string ExpandEnvironment(const std::string& text) override;
    std::string ErrorText(long code) override;
    bool SameFileName(const std::string& a, const std::string& b) override;
    void WaitWith(std::function<bool()> keepWaiting) override { checks_.WaitWith(std::move(keepWaiting)); }
    void AnswerWindowWith(std::function<bool()> answerWindow) override { answerWindow_ = std::move(answerWindow); }
    std::vector<std::string> TakeUnansweredDrives() override { return checks_.TakeUnanswered(); }

private:
    // A check of a path, on a worker where its drive may not answer at once.
    template <typename T>
    T Patiently(const std::string& path, std::function<T()> check, T unanswered) {
        return checks_.Check<T>(path, DriveMayWait(path), std::move(check), std::move(unanswered));
    }

    // The shell's calls as this process makes them.
    ShellLookup ExecutableForHere(const std::string& document, const std::string& directory);
    std::optional<std::string> ShellProgramHere(const std::string& association);
    static std::optional<std::string> ShellCommandHere(const std::string& association);
    // The question asked in a child, the window answered meanwhile; nothing
    // where the child gives no answer.
    std::optional<ShellReply> AskedInAChild(const ShellQuestion& question);
    ShellText ShellTextOf(const ShellQuestion& question);

    // The version resource, once its place in the file is checked.
    struct ResourceRead {
        VersionRead::Status status = VersionRead::Status::None;
        std::vector<unsigned char> bytes;  // Read
    };
    ResourceRead VersionResource(const std::string& path);
    ResourceRead ReadVersionResource(const std::string& path);
    std::optional<std::vector<unsigned char>> QueryVersion(const std::vector<unsigned char>& resource,
                                                           const std::wstring& block);

    ShellExecuteFn shellExecute_;
    // Loaded when first needed, from the system folder.
    std::optional<SystemLibrary> version_;
    std::wstring childProgram_;
    std::function<bool()> answerWindow_;
    PatientChecks checks_;
};

}  // namespace dxfsxf::win32
