#include "platform/win32/Win32Os.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <utility>
#include <vector>

#include "platform/VersionRecord.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/TreeSearch.h"
#include "platform/win32/Utf.h"

namespace dxfsxf::win32 {

namespace {

// A registry key handle that is closed exactly once.
class RegKey {
public:
    RegKey() = default;
    ~RegKey() {
        if (key_) RegCloseKey(key_);
    }
    RegKey(RegKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    RegKey& operator=(RegKey&&) = delete;

    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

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
    wchar_t buffer[MAX_PATH] = {};
    const HINSTANCE result = FindExecutableW(ToWide(document).c_str(), ToWide(directory).c_str(), buffer);
    const long code = static_cast<long>(reinterpret_cast<INT_PTR>(result));
    return {code, code > 32 ? ToUtf8(buffer) : std::string()};
}

std::optional<std::string> Win32Os::SearchTree(const std::string& root, const std::string& fileName,
                                               const SearchYield& yield) {
    const auto found = SearchTreeForFile(ToWide(root), ToWide(fileName), yield);
    if (!found) return std::nullopt;
    return ToUtf8(*found);
}

std::optional<FileVersion> Win32Os::FileVersionOf(const std::string& path) {
    if (!version_) version_.emplace(L"version.dll");
    using SizeFn = DWORD WINAPI(LPCWSTR, LPDWORD);
    using InfoFn = BOOL WINAPI(LPCWSTR, DWORD, DWORD, LPVOID);
    using QueryFn = BOOL WINAPI(LPCVOID, LPCWSTR, LPVOID*, PUINT);
    auto* getSize = version_->Get<SizeFn>("GetFileVersionInfoSizeW");
    auto* getInfo = version_->Get<InfoFn>("GetFileVersionInfoW");
    auto* query = version_->Get<QueryFn>("VerQueryValueW");

    const std::wstring widePath = ToWide(path);
    DWORD ignored = 0;
    const DWORD size = getSize(widePath.c_str(), &ignored);
    // A size the file claims beyond what a version resource can be is not allocated.
    if (!VersionResourceSizeIsReal(size)) return std::nullopt;
    std::vector<unsigned char> resource(size);
    if (!getInfo(widePath.c_str(), 0, size, resource.data())) return std::nullopt;
    void* record = nullptr;
    UINT recordSize = 0;
    if (!query(resource.data(), L"\\", &record, &recordSize)) return std::nullopt;
    return FixedFileVersion(record, recordSize);
}

long Win32Os::SetClassesValue(ClassesHive hive, const std::string& subKey, const std::string& valueName,
                              const std::string& value) {
    const bool perUser = hive == ClassesHive::CurrentUserClasses;
    const std::wstring path = (perUser ? L"Software\\Classes\\" : L"") + ToWide(subKey);
    RegKey key;
    LONG status = RegCreateKeyExW(perUser ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0,
                                  KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, key.out(), nullptr);
    if (status != ERROR_SUCCESS) return status;
    const std::wstring name = ToWide(valueName);
    const std::wstring text = ToWide(value);
    // REG_SZ sizes are in bytes and include the terminating NUL.
    status = RegSetValueExW(key.get(), name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    return status;
}

namespace {
// A REG_SZ value, however long; nothing when it is missing or of another type.
std::optional<std::string> StringValue(HKEY root, const std::wstring& subKey, const wchar_t* name) {
    DWORD size = 0;
    if (RegGetValueW(root, subKey.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(root, subKey.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(wcsnlen(value.c_str(), value.size()));
    return ToUtf8(value);
}
}  // namespace

std::optional<std::string> Win32Os::ClassesDefault(const std::string& subKey) {
    return StringValue(HKEY_CLASSES_ROOT, ToWide(subKey), nullptr);
}

std::optional<std::string> Win32Os::UserChoiceProgId(const std::string& extension) {
    const std::wstring fileExts =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + ToWide(extension);
    for (const wchar_t* choice : {L"\\UserChoiceLatest", L"\\UserChoice"})
        if (auto progId = StringValue(HKEY_CURRENT_USER, fileExts + choice, L"ProgId")) return progId;
    return std::nullopt;
}

unsigned Win32Os::WindowsMajorVersion() {
    // GetVersionEx lies to programs without the right manifest; RtlGetVersion does not.
    using RtlGetVersionFn = LONG WINAPI(OSVERSIONINFOW*);
    auto* getVersion = reinterpret_cast<RtlGetVersionFn*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!getVersion || getVersion(&info) != 0) return 0;
    return info.dwMajorVersion;
}

bool Win32Os::OpenDefaultAppsSettings() {
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    // A failure shows no system dialog: the program says what to do instead.
    open.fMask = SEE_MASK_FLAG_NO_UI;
    open.lpFile = L"ms-settings:defaultapps";
    open.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&open) != FALSE;
}

bool Win32Os::OpenWithDialog(const std::string& file) {
    const std::wstring path = ToWide(file);
    OPENASINFO info{};
    info.pcszFile = path.c_str();
    info.oaifInFlags = OAIF_ALLOW_REGISTRATION | OAIF_REGISTER_EXT;
    return SUCCEEDED(SHOpenWithDialog(GetActiveWindow(), &info));
}

void Win32Os::NotifyAssociationsChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

std::string Win32Os::ErrorText(long code) { return SystemErrorText(static_cast<unsigned long>(code)); }

}  // namespace dxfsxf::win32
