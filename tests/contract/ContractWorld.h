// What the contract tests run against: the fakes on the host, the real
// Windows services under Wine. Both must give the same answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/OsServices.h"

namespace dxfsxf::test {

// The path a search found; nothing when it found none.
inline std::optional<std::string> Found(const SearchResult& result) {
    if (result.status != SearchResult::Status::Found) return std::nullopt;
    return result.path;
}

class ContractWorld {
public:
    virtual ~ContractWorld() = default;

    virtual OsServices& os() = 0;
    // Whether the real calls are Wine's (ntdll exports wine_get_version),
    // where a known difference says so; the fakes answer as Windows does.
    virtual bool UnderWine() = 0;

    // An empty folder of the test's own (no trailing backslash), on a drive
    // whose root holds nothing else that is searched.
    virtual std::string Scratch() = 0;
    // The root of the drive the scratch folder is on, e.g. "t:\".
    virtual std::string ScratchRoot() = 0;

    // A tree prepared with two links that lead back to it (a\back, b\back)
    // and c\QUINOR.exe; nothing where none could be made.
    virtual std::optional<std::string> LoopingTree() = 0;
    // The root of a drive whose folder does not exist.
    virtual std::optional<std::string> UnmappedRoot() = 0;
    // The root of an empty drive the test may fill, and a way to take its
    // folder away as a removed mapping or disk would; nothing where none was prepared.
    virtual std::optional<std::string> VanishingRoot() = 0;
    virtual void MakeDriveVanish() = 0;
    // Lets time pass, for the walk's clock.
    virtual void LetTimePass(int milliseconds) = 0;

    // A path's short (8.3) name, as old installers write it; nothing where the
    // file system keeps none.
    virtual std::optional<std::string> ShortNameOf(const std::string& path) = 0;
    // The scratch folder's path through another drive letter onto the same
    // folder; nothing where none was prepared.
    virtual std::optional<std::string> ScratchThroughAnotherLetter() = 0;

    // Makes a folder and its parents, however long its path.
    virtual void MakeFolder(const std::string& path) = 0;
    virtual void WriteFile(const std::string& path, const std::string& content) = 0;
    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;

    // Places a copy of a fixture program ("fixture-3.51.0.0.exe", "fixture-none.exe"...).
    virtual void CopyFixture(const std::string& fixture, const std::string& destination) = 0;

    // ExecutableFor asked in a process of its own: nothing when that process
    // died of it (Wine's FindExecutableW overruns its stack on a long path).
    virtual std::optional<ShellLookup> ExecutableForInAChild(const std::string& document) = 0;

    // Sets an environment variable for this process and the children it
    // starts (an empty value is a variable set to nothing); unset again
    // when the world ends.
    virtual void SetEnvironment(const std::string& name, const std::string& value) = 0;

    // The default value of a key as HKEY_CLASSES_ROOT shows it.
    virtual std::optional<std::string> ReadClassesDefault(const std::string& subKey) = 0;
    // The default value of HKEY_CURRENT_USER\Software\Classes\<subKey>, read there.
    virtual std::optional<std::string> ReadUserClassesDefault(const std::string& subKey) = 0;
    // A value as HKEY_CLASSES_ROOT stores it; an empty name is the default value.
    virtual std::optional<RegistryValue> ReadRawClassesValue(const std::string& subKey, const std::string& name) = 0;
    // The user's choice for an extension, as Windows' settings store it
    // (UserChoice, or UserChoiceLatest of recent Windows 11); removed again
    // when the world ends.
    virtual void SetUserChoice(const std::string& extension, const std::string& progId, bool latest) = 0;
    // A ProgId value that is a number, as a broken tool may leave it.
    virtual void SetUserChoiceNumber(const std::string& extension, bool latest) = 0;
    // An entry for the extension (".x", listed without its dot) in win.ini's
    // [extensions], as programs of Windows 3.1's time wrote; removed again
    // when the world ends.
    virtual void ListInWinIni(const std::string& extension, const std::string& entry) = 0;
    // Whether the shell follows the user's choice, as Windows does.
    virtual bool FollowsUserChoice() = 0;
    // Whether FindExecutable never returns from a program's quote left open:
    // Wine's (its stack overflows), and the fake's, which trips on any
    // command the probe must not give it. Windows' returns.
    virtual bool FindExecutableDiesOnAnOpenQuote() = 0;
    // Whether HKEY_CLASSES_ROOT shows the user's own classes, as Windows does.
    virtual bool MergesUserClasses() = 0;
    // Where a test writes the classes it sets up: the user's own, which
    // HKEY_CLASSES_ROOT shows on Windows and which need no administrator;
    // under Wine, which keeps them out of it, the machine's.
    ClassesHive TestHive() { return MergesUserClasses() ? ClassesHive::CurrentUserClasses : ClassesHive::ClassesRoot; }
    // Removes a key and its subkeys from both the machine's and the user's classes.
    virtual void RemoveClassesKey(const std::string& subKey) = 0;
    // Lets no one read a key under HKEY_CLASSES_ROOT (its access list denies
    // it) until the world ends.
    virtual void DenyReading(const std::string& subKey) = 0;
    // Holds a file open without sharing it, as another program may, until the world ends.
    virtual void HoldOpenWithoutSharing(const std::string& path) = 0;

    // Starts listening for association changes; AssociationChangesSeen counts them since.
    virtual void ListenForAssociationChanges() = 0;
    virtual int AssociationChangesSeen() = 0;
};

std::unique_ptr<ContractWorld> MakeWorld();

}  // namespace dxfsxf::test
