// The operating system's services the window logic uses: what needs no
// window (what does is in Toolkit.h). Texts are UTF-8; the Windows
// implementation converts them and uses the wide forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dxfsxf {

struct FileVersion {
    std::uint32_t fileVersionMS = 0;  // major << 16 | minor
    std::uint32_t fileVersionLS = 0;  // build << 16 | revision
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// A file's version as it could be read now. A file that cannot be read now
// is not a file without a version: another program may hold it open
// without sharing it, or its drive may not answer.
struct VersionRead {
    enum class Status { Read, None, Unreadable };
    Status status = Status::None;
    FileVersion version;  // Read
    friend bool operator==(const VersionRead&, const VersionRead&) = default;
};

// Where a class registration is written. ClassesRoot is the merged view
// (HKEY_CLASSES_ROOT); CurrentUserClasses is HKEY_CURRENT_USER\Software\Classes.
enum class ClassesHive { ClassesRoot, CurrentUserClasses };

// Win32 error codes the logic tells apart.
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorAccessDenied = 5;

// Registry value types the logic writes or keeps.
inline constexpr unsigned long kRegNone = 0;
inline constexpr unsigned long kRegSz = 1;
inline constexpr unsigned long kRegExpandSz = 2;

// A registry value as stored: its type and its bytes (REG_SZ: UTF-16LE with its NUL).
struct RegistryValue {
    unsigned long type = kRegNone;
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// A REG_SZ value holding the text (or REG_EXPAND_SZ, stored the same way).
RegistryValue RegistryText(std::string_view utf8, unsigned long type = kRegSz);
// The text of a REG_SZ value, up to its first NUL; nothing for another type.
std::optional<std::string> TextOf(const RegistryValue& value);
// An entry of an Open-with list: REG_NONE with no data, as Microsoft documents it.
inline RegistryValue EmptyEntry() { return {kRegNone, {}}; }

// What the office's default-associations policy does for an extension.
enum class PolicyOn {
    Nothing,    // no policy, one Windows does not apply on this PC, or one that does not list the extension
    Suggested,  // listed as a suggestion only: the user's own choice stays
    SetsIt,     // Windows sets the extension's app at each sign-in
    MaySetIt,   // the policy's file could not be read at once: it may
};

// A registry value read: kErrorSuccess with the value, or with none where the
// key or the value is missing; else the error that stopped the read, and no value.
struct ValueRead {
    long status = kErrorSuccess;
    std::optional<RegistryValue> value;
    friend bool operator==(const ValueRead&, const ValueRead&) = default;  // ValueRead{}: read, and none there
};

// Called by the tree search at least every 50 ms, on the calling thread, with
// the number of folders searched so far; the search stops when it returns false.
using SearchYield = std::function<bool(std::size_t foldersSearched)>;

struct WindowsVersion {
    unsigned major = 0, minor = 0, build = 0;
};

struct SearchResult {
    enum class Status {
        Found,
        NotFound,
        Stopped,     // the yield said stop
        Unreadable,  // the drive could not be read, at the start or during the walk
        Denied,      // the user may not list the drive's root
    };
    Status status = Status::NotFound;
    std::string path;  // when found
};

// FindExecutable's answers for a file whose extension no program opens, and
// for a file that is not there.
inline constexpr long kShellNoAssociation = 31;  // SE_ERR_NOASSOC
inline constexpr long kShellFileNotFound = 2;    // SE_ERR_FNF

// The answer of a question the shell was asked in a child process that
// died, hung past its deadline or wrote no reply (see ShellMayBeAskedHere).
inline constexpr long kShellNoAnswer = -1;

struct ShellLookup {
    long code = 0;               // the shell's result: above 32 is success; kShellNoAnswer
    std::string executable;      // empty when the shell names none
    bool askedInAChild = false;  // of a command not known to be safe
};

// A text the shell's own query gives.
struct ShellText {
    bool answered = true;             // false: asked in a child, which gave no answer
    std::optional<std::string> text;  // nothing: the shell names none
    friend bool operator==(const ShellText&, const ShellText&) = default;
};

// A file the program created and holds open: the system removes it when it
// is closed, also when the program dies first.
class FileHold {
public:
    virtual ~FileHold() = default;
};

struct ProbeCreation {
    bool ok = false;
    // Null when a file of that name was there before: it is the user's and stays.
    std::unique_ptr<FileHold> hold;
    std::string error;    // the system's text when !ok
    bool folder = false;  // !ok because a folder bears the name
};

class OsServices {
public:
    virtual ~OsServices() = default;

    // The whole result buffer of bufferSize characters, first filled with
    // blanks: the directory, a NUL, and whatever the call left behind it.
    virtual std::string WindowsDirectoryBuffer(std::size_t bufferSize) = 0;

    // The user's temporary folder, with its trailing backslash; empty on failure.
    virtual std::string TempFolder() = 0;

    // The executable the shell starts for a document (FindExecutable): asked
    // here where the document's extension is of a safe shape, else in a
    // child process (kShellNoAnswer where it gives none).
    virtual ShellLookup ExecutableFor(const std::string& document, const std::string& directory) = 0;

    // The first file of that name in the tree under root, depth first in
    // the order each folder lists. Links to folders are not followed, and a
    // path longer than kMaxPathLength is neither reported nor searched below.
    // A folder that may not be read is passed over; the root gone or unreadable
    // makes the search Unreadable.
    virtual SearchResult SearchTree(const std::string& root, const std::string& fileName, const SearchYield& yield) = 0;

    // The checks of a path below (IsFile, IsFolder, SameFile, FileVersionOf,
    // FileDescriptionOf) on a share, or on a network, removable or optical
    // drive, run on a worker: the caller's thread waits for the answer while
    // keepWaiting, asked between two waits, answers the window. A check it
    // stops waiting for answers as nothing there, and its drive is listed
    // among the unanswered; further checks on that drive answer so at once.
    virtual void WaitWith(std::function<bool()> keepWaiting) = 0;
    // While a child process answers one of the shell's questions (see
    // ExecutableFor), which has a deadline of its own, the caller's thread
    // calls answerWindow between two waits, and stops waiting when it
    // returns false: the question then has no answer.
    virtual void AnswerWindowWith(std::function<bool()> answerWindow) = 0;
    // The drives ("X:", "\\server\share") whose checks went unanswered since
    // the last call; their list starts again empty.
    virtual std::vector<std::string> TakeUnansweredDrives() = 0;

    // Whether a plain file (not a folder) is there.
    virtual bool IsFile(const std::string& path) = 0;
    // Whether a folder is there.
    virtual bool IsFolder(const std::string& path) = 0;
    // Whether two paths name one file, by its identity (the volume's serial
    // number and the file's index): whatever their spelling (a short name,
    // "\\?\", another drive letter onto the same folder). Nothing where
    // either cannot be opened.
    virtual std::optional<bool> SameFile(const std::string& a, const std::string& b) = 0;

    // The fixed file-version words: None without a version resource (or for
    // a file that is not there), Unreadable where the file cannot be opened
    // or read now.
    virtual VersionRead FileVersionOf(const std::string& path) = 0;
    // The file description of the version resource (as Settings names a
    // program); nothing without one.
    virtual std::optional<std::string> FileDescriptionOf(const std::string& path) = 0;

    // Creates the key if needed and sets a value of it; an empty valueName
    // is the default value. Returns a Win32 error code, kErrorSuccess when written.
    [[nodiscard]] virtual long SetClassesValue(ClassesHive hive, const std::string& subKey,
                                               const std::string& valueName, const RegistryValue& value) = 0;
    // A value as the hive shows it (through HKEY_CLASSES_ROOT, the merged view);
    // a read that fails is told apart from a value that is not there.
    [[nodiscard]] virtual ValueRead ClassesValue(ClassesHive hive, const std::string& subKey,
                                                 const std::string& valueName) = 0;
    // Removes a value; a missing one counts as removed.
    [[nodiscard]] virtual long DeleteClassesValue(ClassesHive hive, const std::string& subKey,
                                                  const std::string& valueName) = 0;

    // Whether a key is there, as the hive shows it. A key that may not be
    // opened reads as not there, on purpose: the shell, which runs as the
    // same user, passes it over the same way (a verb's command key), and the
    // probe has read the extension's value first, which says a failure
    // (ClassesValue); a registration's undo then leaves such a key alone.
    virtual bool ClassesKeyExists(ClassesHive hive, const std::string& subKey) = 0;
    // The names of a key's subkeys, in the order the registry lists them; a
    // key that may not be listed has none, as the shell, as the same user, sees it.
    virtual std::vector<std::string> ClassesSubKeys(ClassesHive hive, const std::string& subKey) = 0;
    // Removes a key that holds no value and no subkey; one that holds any, or
    // is missing, stays. Returns a Win32 error code.
    [[nodiscard]] virtual long DeleteEmptyClassesKey(ClassesHive hive, const std::string& subKey) = 0;

    // A key's default value as HKEY_CLASSES_ROOT shows it; nothing when there
    // is none or it cannot be read. Read only to keep the extension's earlier
    // program in the Open-with list: a value that cannot be read leaves that
    // entry unwritten, and nothing else.
    virtual std::optional<std::string> ClassesDefault(const std::string& subKey) = 0;

    // The program the shell starts to open a class (an extension such as
    // ".dxf", or a ProgID), as the shell resolves its open command
    // (AssocQueryString); asked as ExecutableFor is, here or in a child.
    virtual ShellText ShellProgramOf(const std::string& association) = 0;
    // The open command the shell reads for a class, asked the same way.
    virtual ShellText ShellCommandOf(const std::string& association) = 0;

    // Whether win.ini's [extensions] section lists a program for the
    // extension (".dxf"), which FindExecutable reads where no class names
    // one. Read only, into a buffer of its own.
    virtual bool ProfileListsExtension(const std::string& extension) = 0;

    // The ProgID the user chose for an extension (".dxf") in Windows' own
    // settings, which outranks every class: UserChoiceLatest, else
    // UserChoice. Read only; nothing when no choice is stored.
    virtual std::optional<std::string> UserChoiceProgId(const std::string& extension) = 0;

    // What the office's default-associations policy does for an extension
    // (".dxf"): the device management's policy, else the Group Policy where
    // Windows applies it, each read from its association file. Read only;
    // never waits on a network.
    virtual PolicyOn DefaultAppsPolicyFor(const std::string& extension) = 0;

    // The version of Windows as it really is (Windows 11 reports 10.0, build 22000 and on).
    virtual WindowsVersion WindowsVersionNumber() = 0;

    // Opens Settings at the default apps; false when it cannot start.
    [[nodiscard]] virtual bool OpenDefaultAppsSettings() = 0;
    // Creates an empty file that others may read, write and delete while it
    // is held, and that goes when it is let go; a file that is there already
    // is left as it is. A folder of that name fails it.
    [[nodiscard]] virtual ProbeCreation CreateProbeFile(const std::string& path) = 0;

    // Tells the shell that file associations changed.
    virtual void NotifyAssociationsChanged() = 0;

    // A text with its %name% sequences replaced by the environment's values;
    // a name the environment lacks stays as written.
    virtual std::string ExpandEnvironment(const std::string& text) = 0;

    // The system's own text for a Win32 error code.
    virtual std::string ErrorText(long code) = 0;

    // Whether two paths are one as Windows compares file names: code unit by
    // code unit, with Windows' own upper case of every letter, not only
    // ASCII's (CompareStringOrdinal ignoring case).
    virtual bool SameFileName(const std::string& a, const std::string& b) = 0;
};

}  // namespace dxfsxf
