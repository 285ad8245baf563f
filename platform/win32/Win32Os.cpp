#include <windows.h>

#include "platform/win32/Win32Os.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>

#include "platform/PeImage.h"
#include "platform/ShellCommand.h"
#include "platform/TextUnits.h"
#include "platform/VersionRecord.h"
#include "platform/win32/AnyLength.h"
#include "platform/win32/DefaultAppsPolicy.h"
#include "platform/win32/FolderLister.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ProbeFile.h"
#include "platform/win32/RegistryRead.h"
#include "platform/win32/ShellChild.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

Win32Os::Win32Os(std::wstring childProgram, ShellExecuteFn shellExecute)
    : shellExecute_(shellExecute),
      childProgram_(std::move(childProgram)),
      checks_(WindowWakeSignal(), [](std::function<void()> job) { return StartWorker(std::move(job)); }) {}

std::string Win32Os::WindowsDirectoryBuffer(std::size_t bufferSize) {
    std::wstring buffer(bufferSize, L' ');
    GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(bufferSize));
    return ToUtf8(buffer);
}

std::string Win32Os::TempFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) return {};
    return ToUtf8(std::wstring_view(buffer, length));
}

ShellLookup Win32Os::ExecutableFor(const std::string& document, const std::string& directory) {
    if (ShellMayBeAskedHere(*this, ExtensionOf(document))) return ExecutableForHere(document, directory);
    const auto reply = AskedInAChild({ShellQuestion::Kind::Executable, document, directory});
    if (!reply) return {kShellNoAnswer, {}, true};
    return {reply->code, reply->code > 32 ? reply->text.value_or("") : std::string(), true};
}

std::optional<ShellReply> Win32Os::AskedInAChild(const ShellQuestion& question) {
    const std::wstring program = childProgram_;
    auto reply = checks_.Wait<std::optional<ShellReply>>(
        [program, question] { return AskAChild(program, question, kShellChildDeadlineMilliseconds); },
        answerWindow_ ? answerWindow_ : [] { return true; });
    return reply ? *reply : std::nullopt;
}

ShellReply Win32Os::AnswerHere(const ShellQuestion& question) {
    switch (question.kind) {
        case ShellQuestion::Kind::Executable: {
            const ShellLookup lookup = ExecutableForHere(question.first, question.second);
            return {lookup.code, lookup.executable};
        }
        case ShellQuestion::Kind::Program: return {0, ShellProgramHere(question.first)};
        case ShellQuestion::Kind::Command: return {0, ShellCommandHere(question.first)};
    }
    return {};
}

bool Win32Os::ProfileListsExtension(const std::string& extension) {
    // Listed without its dot; a buffer of two holds one character of any entry.
    wchar_t entry[2] = {};
    const std::wstring key = ToWide(extension.starts_with('.') ? extension.substr(1) : extension);
    return GetProfileStringW(L"extensions", key.c_str(), L"", entry, 2) > 0;
}

ShellLookup Win32Os::ExecutableForHere(const std::string& document, const std::string& directory) {
    wchar_t buffer[MAX_PATH] = {};
    const HINSTANCE result = FindExecutableW(ToWide(document).c_str(), ToWide(directory).c_str(), buffer);
    const long code = static_cast<long>(reinterpret_cast<INT_PTR>(result));
    return {code, code > 32 ? ToUtf8(buffer) : std::string()};
}

SearchResult Win32Os::SearchTree(const std::string& root, const std::string& fileName, const SearchYield& yield) {
    const WalkResult walked = WalkTree(std::make_shared<Win32FolderLister>(), Utf16Of(root), Utf16Of(fileName), yield);
    return {walked.status, Utf8Of(walked.path)};
}

namespace {
// Where the file's version resource lies, read before the system's version
// reader is given it; Unreadable where the file cannot be opened or read.
VersionRead::Status VersionResourceWithin(const std::wstring& path) {
    using Status = VersionRead::Status;
    const FileHandle owned(CreateFileW(AtAnyLength(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!owned) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Status::None : Status::Unreadable;
    }
    const HANDLE file = owned.get();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return Status::Unreadable;
    bool failed = false;
    const ReadAt read = [file, &failed](std::uint64_t offset, std::size_t count, void* into) {
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(offset);
        DWORD done = 0;
        if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
            !ReadFile(file, into, static_cast<DWORD>(count), &done, nullptr)) {
            failed = true;
            return false;
        }
        return done == count;
    };
    const VersionResourcePlace place = PlaceOfVersionResource(read, static_cast<std::uint64_t>(size.QuadPart));
    if (failed) return Status::Unreadable;
    return place == VersionResourcePlace::Within ? Status::Read : Status::None;
}
}  // namespace

// The file is read on a worker where its drive may not answer at once; the
// library is loaded here first, so that no worker loads it.
Win32Os::ResourceRead Win32Os::VersionResource(const std::string& path) {
    if (!version_) version_.emplace(L"version.dll");
    return Patiently<ResourceRead>(path, [this, path] { return ReadVersionResource(path); },
                                   {VersionRead::Status::Unreadable, {}});
}

Win32Os::ResourceRead Win32Os::ReadVersionResource(const std::string& path) {
    using Status = VersionRead::Status;
    const std::wstring widePath = ToWide(path);
    if (const Status place = VersionResourceWithin(widePath); place != Status::Read) return {place, {}};
    using SizeFn = DWORD WINAPI(LPCWSTR, LPDWORD);
    using InfoFn = BOOL WINAPI(LPCWSTR, DWORD, DWORD, LPVOID);
    auto* getSize = version_->Get<SizeFn>("GetFileVersionInfoSizeW");
    auto* getInfo = version_->Get<InfoFn>("GetFileVersionInfoW");
    DWORD ignored = 0;
    const DWORD size = getSize(widePath.c_str(), &ignored);
    // A size the file claims beyond what a version resource can be is not allocated.
    if (!VersionResourceSizeIsReal(size)) return {};
    ResourceRead read{Status::Read, std::vector<unsigned char>(size)};
    if (!getInfo(widePath.c_str(), 0, size, read.bytes.data())) return {Status::Unreadable, {}};
    return read;
}

std::optional<std::vector<unsigned char>> Win32Os::QueryVersion(const std::vector<unsigned char>& resource,
                                                                const std::wstring& block) {
    using QueryFn = BOOL WINAPI(LPCVOID, LPCWSTR, LPVOID*, PUINT);
    auto* query = version_->Get<QueryFn>("VerQueryValueW");
    void* value = nullptr;
    UINT length = 0;
    if (!query(resource.data(), block.c_str(), &value, &length) || !value) return std::nullopt;
    // A string's length comes in characters, the fixed record's in bytes.
    const std::size_t bytes = block.starts_with(L"\\StringFileInfo") ? std::size_t{length} * sizeof(wchar_t) : length;
    // Within the resource only: a length the file states is not trusted further.
    const auto* begin = static_cast<const unsigned char*>(value);
    const auto* end = resource.data() + resource.size();
    if (begin < resource.data() || begin > end) return std::nullopt;
    return std::vector<unsigned char>(begin,
                                      begin + std::min<std::size_t>(bytes, static_cast<std::size_t>(end - begin)));
}

bool Win32Os::IsFile(const std::string& path) {
    return Patiently<bool>(
        path,
        [wide = ToWide(path)] {
            const DWORD attributes = GetFileAttributesW(AtAnyLength(wide).c_str());
            return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        },
        false);
}

bool Win32Os::IsFolder(const std::string& path) {
    return Patiently<bool>(
        path,
        [wide = ToWide(path)] {
            const DWORD attributes = GetFileAttributesW(AtAnyLength(wide).c_str());
            return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        },
        false);
}

namespace {
// A file's identity on its volume; nothing where it cannot be opened. No
// access is asked for: attributes only, so a program in use still answers.
using Identity = std::optional<std::pair<DWORD, ULONGLONG>>;
Identity IdentityOf(const std::string& path) {
    const FileHandle file(CreateFileW(AtAnyLength(ToWide(path)).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    return std::pair{info.dwVolumeSerialNumber, ULONGLONG{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}
}  // namespace

std::optional<bool> Win32Os::SameFile(const std::string& a, const std::string& b) {
    const Identity identityA = Patiently<Identity>(
        a, [a] { return IdentityOf(a); }, std::nullopt);
    const Identity identityB = Patiently<Identity>(
        b, [b] { return IdentityOf(b); }, std::nullopt);
    if (!identityA || !identityB) return std::nullopt;
    return *identityA == *identityB;
}

VersionRead Win32Os::FileVersionOf(const std::string& path) {
    const ResourceRead resource = VersionResource(path);
    if (resource.status != VersionRead::Status::Read) return {resource.status, {}};
    const auto record = QueryVersion(resource.bytes, L"\\");
    const auto version = record ? FixedFileVersion(record->data(), record->size()) : std::nullopt;
    if (!version) return {};
    return {VersionRead::Status::Read, *version};
}

std::optional<std::string> Win32Os::FileDescriptionOf(const std::string& path) {
    const ResourceRead read = VersionResource(path);
    if (read.status != VersionRead::Status::Read) return std::nullopt;
    const std::vector<unsigned char>& resource = read.bytes;
    const auto translations = QueryVersion(resource, L"\\VarFileInfo\\Translation");
    std::vector<std::wstring> blocks;
    for (std::size_t at = 0; translations && at + 4 <= translations->size(); at += 4) {
        wchar_t block[64];
        swprintf(block, 64, L"\\StringFileInfo\\%02x%02x%02x%02x\\FileDescription", (*translations)[at + 1],
                 (*translations)[at], (*translations)[at + 3], (*translations)[at + 2]);
        blocks.push_back(block);
    }
    // Japanese, then US English in Unicode, as most resources are written.
    blocks.push_back(L"\\StringFileInfo\\041104b0\\FileDescription");
    blocks.push_back(L"\\StringFileInfo\\040904b0\\FileDescription");
    for (const std::wstring& block : blocks) {
        const auto text = QueryVersion(resource, block);
        if (!text || text->size() < sizeof(wchar_t)) continue;
        std::wstring_view description(reinterpret_cast<const wchar_t*>(text->data()), text->size() / sizeof(wchar_t));
        description = TrimmedEnd(description.substr(0, description.find(L'\0')), L" ");
        if (!description.empty()) return ToUtf8(description);
    }
    return std::nullopt;
}

namespace {
// Where a class is written and read: through HKEY_CLASSES_ROOT, or the user's own classes.
std::pair<HKEY, std::wstring> ClassesKey(ClassesHive hive, const std::string& subKey) {
    if (hive == ClassesHive::CurrentUserClasses) return {HKEY_CURRENT_USER, L"Software\\Classes\\" + ToWide(subKey)};
    return {HKEY_CLASSES_ROOT, ToWide(subKey)};
}

const wchar_t* NameOrDefault(const std::wstring& name) { return name.empty() ? nullptr : name.c_str(); }

// A string AssocQueryString gives for a class, asked for its size first (in
// characters with the NUL); nothing on failure or when it is longer than maxSize.
std::optional<std::wstring> AssocString(ASSOCSTR what, const std::wstring& association, DWORD maxSize = MAXDWORD) {
    DWORD size = 0;
    if (FAILED(AssocQueryStringW(ASSOCF_NONE, what, association.c_str(), nullptr, nullptr, &size)) || size == 0 ||
        size > maxSize)
        return std::nullopt;
    std::wstring text(size, L'\0');
    if (FAILED(AssocQueryStringW(ASSOCF_NONE, what, association.c_str(), nullptr, text.data(), &size)))
        return std::nullopt;
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}
}  // namespace

long Win32Os::SetClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                              const RegistryValue& value) {
    const auto [root, path] = ClassesKey(hive, subKey);
    RegKey key;
    LONG status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr,
                                  key.out(), nullptr);
    if (status != ERROR_SUCCESS) return status;
    const std::wstring name = ToWide(valueName);
    // REG_SZ sizes are in bytes and include the terminating NUL, which RegistryText holds.
    return RegSetValueExW(key.get(), NameOrDefault(name), 0, value.type,
                          value.bytes.empty() ? nullptr : value.bytes.data(), static_cast<DWORD>(value.bytes.size()));
}

ValueRead Win32Os::ClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName) {
    const auto [root, path] = ClassesKey(hive, subKey);
    return ReadValue(root, path, ToWide(valueName));
}

long Win32Os::DeleteClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName) {
    const auto [root, path] = ClassesKey(hive, subKey);
    RegKey key;
    LONG status = RegOpenKeyExW(root, path.c_str(), 0, KEY_SET_VALUE, key.out());
    if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    const std::wstring name = ToWide(valueName);
    status = RegDeleteValueW(key.get(), NameOrDefault(name));
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

bool Win32Os::ClassesKeyExists(ClassesHive hive, const std::string& subKey) {
    const auto [root, path] = ClassesKey(hive, subKey);
    RegKey key;
    return RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, key.out()) == ERROR_SUCCESS;
}

std::vector<std::string> Win32Os::ClassesSubKeys(ClassesHive hive, const std::string& subKey) {
    const auto [root, path] = ClassesKey(hive, subKey);
    RegKey key;
    std::vector<std::string> names;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, key.out()) != ERROR_SUCCESS) return names;
    // A key name is at most 255 characters.
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        if (RegEnumKeyExW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.push_back(ToUtf8(std::wstring_view(name, length)));
    }
}

long Win32Os::DeleteEmptyClassesKey(ClassesHive hive, const std::string& subKey) {
    const auto [root, path] = ClassesKey(hive, subKey);
    {
        RegKey key;
        const LONG status = RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, key.out());
        if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
        if (status != ERROR_SUCCESS) return status;
        DWORD subKeys = 0, values = 0;
        const LONG info = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                           nullptr, nullptr, nullptr, nullptr);
        if (info != ERROR_SUCCESS) return info;
        if (subKeys != 0 || values != 0) return ERROR_SUCCESS;
    }
    return RegDeleteKeyW(root, path.c_str());
}

namespace {
// A REG_SZ value's text; nothing where it is missing, of another type, or cannot be read.
std::optional<std::string> TextValue(HKEY root, const std::wstring& subKey, const std::wstring& name) {
    const ValueRead read = ReadValue(root, subKey, name);
    return read.value ? TextOf(*read.value) : std::nullopt;
}
}  // namespace

std::optional<std::string> Win32Os::ClassesDefault(const std::string& subKey) {
    return TextValue(HKEY_CLASSES_ROOT, ToWide(subKey), {});
}

namespace {
// A command as FindExecutable runs it: %VAR% sequences expanded
// (Wine's AssocQueryString leaves them as they are).
std::wstring Expanded(const std::wstring& command) {
    if (command.find(L'%') == std::wstring::npos) return command;
    const DWORD size = ExpandEnvironmentStringsW(command.c_str(), nullptr, 0);
    std::wstring expanded(size, L'\0');
    if (size == 0 || ExpandEnvironmentStringsW(command.c_str(), expanded.data(), size) == 0) return command;
    expanded.resize(wcsnlen(expanded.c_str(), expanded.size()));
    return expanded;
}
}  // namespace

ShellText Win32Os::ShellTextOf(const ShellQuestion& question) {
    if (ShellMayBeAskedHere(*this, question.first)) return {true, AnswerHere(question).text};
    const auto reply = AskedInAChild(question);
    if (!reply) return {false, std::nullopt};
    return {true, reply->text};
}

ShellText Win32Os::ShellProgramOf(const std::string& association) {
    return ShellTextOf({ShellQuestion::Kind::Program, association, {}});
}

ShellText Win32Os::ShellCommandOf(const std::string& association) {
    return ShellTextOf({ShellQuestion::Kind::Command, association, {}});
}

std::optional<std::string> Win32Os::ShellProgramHere(const std::string& association) {
    const std::wstring name = ToWide(association);
    // The shell's own answer, right for an unquoted path with blanks; Wine's
    // names no program whose file is missing.
    const auto query = [&]() -> std::optional<std::string> {
        if (auto executable = AssocString(ASSOCSTR_EXECUTABLE, name, MAX_PATH)) return ToUtf8(*executable);
        return std::nullopt;
    };
    const auto command = AssocString(ASSOCSTR_COMMAND, name);
    if (!command || command->empty()) return query();
    return ShellsOwnProgram(
        ToUtf8(Expanded(*command)), [this](const std::string& path) { return IsFile(path); }, query);
}

std::optional<std::string> Win32Os::ShellCommandHere(const std::string& association) {
    if (auto command = AssocString(ASSOCSTR_COMMAND, ToWide(association))) return ToUtf8(*command);
    return std::nullopt;
}

std::string Win32Os::ExpandEnvironment(const std::string& text) { return ToUtf8(Expanded(ToWide(text))); }

std::optional<std::string> Win32Os::UserChoiceProgId(const std::string& extension) {
    const std::wstring fileExts = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" +
                                  ToWide(extension);
    // An empty or non-string ProgId is no choice.
    for (const wchar_t* choice : {L"\\UserChoiceLatest", L"\\UserChoice"})
        if (auto progId = TextValue(HKEY_CURRENT_USER, fileExts + choice, L"ProgId"); progId && !progId->empty())
            return progId;
    return std::nullopt;
}

PolicyOn Win32Os::DefaultAppsPolicyFor(const std::string& extension) { return win32::DefaultAppsPolicyFor(extension); }

WindowsVersion Win32Os::WindowsVersionNumber() {
    // GetVersionEx lies to programs without the right manifest; RtlGetVersion does not.
    using RtlGetVersionFn = LONG WINAPI(OSVERSIONINFOW*);
    auto* getVersion = reinterpret_cast<RtlGetVersionFn*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!getVersion || getVersion(&info) != 0) return {};
    return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

bool ShellExecute(SHELLEXECUTEINFOW& request) { return ShellExecuteExW(&request) != FALSE; }

bool Win32Os::OpenDefaultAppsSettings() {
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    // A failure shows no system dialog: the program says what to do instead.
    open.fMask = SEE_MASK_FLAG_NO_UI;
    open.lpFile = L"ms-settings:defaultapps";
    open.nShow = SW_SHOWNORMAL;
    return shellExecute_(open);
}

ProbeCreation Win32Os::CreateProbeFile(const std::string& path) { return win32::CreateProbeFile(path); }

void Win32Os::NotifyAssociationsChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

std::string Win32Os::ErrorText(long code) { return SystemErrorText(static_cast<unsigned long>(code)); }

bool Win32Os::SameFileName(const std::string& a, const std::string& b) {
    return SameNameAsWindowsCompares(Utf16Of(a), Utf16Of(b));
}

}  // namespace dxfsxf::win32
