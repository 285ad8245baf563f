#include <windows.h>

#include "tests/support/Win32Registry.h"

#include <sddl.h>
#include <wincrypt.h>

#include <stdexcept>

#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"
#include "tests/support/TestSide.h"

namespace dxfsxf::test {

std::optional<std::wstring> KeyValue(HKEY root, const std::wstring& subKey, const wchar_t* name) {
    wchar_t value[2048] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(root, subKey.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

bool KeyThere(HKEY root, const std::wstring& subKey) {
    win32::RegKey opened;
    return RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, opened.out()) == ERROR_SUCCESS;
}

void RemoveKey(HKEY root, const std::wstring& subKey) {
    RegDeleteTreeW(root, subKey.c_str());
    RegDeleteKeyW(root, subKey.c_str());
}

namespace {
void SetValue(HKEY root, const std::wstring& subKey, const wchar_t* name, const std::wstring& value) {
    win32::RegKey key;
    if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.out(), nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("test set-up: cannot create a registry key");
    const LSTATUS status = RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) throw std::runtime_error("test set-up: cannot write a registry value");
}
}  // namespace

HKEY TestClasses() {
    static const HKEY classes = [] {
        if (UnderWine()) return HKEY_CLASSES_ROOT;
        HKEY user = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &user,
                            nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("test set-up: cannot open the user's classes");
        return user;  // open for the whole run
    }();
    return classes;
}

void SetClassesDefault(const std::wstring& subKey, const std::wstring& value) {
    SetValue(TestClasses(), subKey, nullptr, value);
}

void SetClassesValue(const std::wstring& subKey, const std::wstring& name, const std::wstring& value) {
    SetValue(TestClasses(), subKey, name.c_str(), value);
}

void SetUserValue(const std::wstring& subKey, const std::wstring& name, const std::wstring& value) {
    SetValue(HKEY_CURRENT_USER, subKey, name.c_str(), value);
}

void SetDefaultAppsPolicy(const wchar_t* key, const std::wstring& text) {
    SetValue(HKEY_LOCAL_MACHINE, key, kPolicyValue, text);
}

void RemoveDefaultAppsPolicies() {
    for (const wchar_t* key : {kGroupPolicyKey, kDevicePolicyKey})
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key, kPolicyValue);
}

bool DefaultAppsPolicySet() {
    for (const wchar_t* key : {kGroupPolicyKey, kDevicePolicyKey})
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key, kPolicyValue, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
            return true;
    return false;
}

std::wstring Base64Of(const std::string& bytes) {
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD size = 0;
    CryptBinaryToStringW(data, static_cast<DWORD>(bytes.size()), flags, nullptr, &size);
    std::wstring text(size, L'\0');
    CryptBinaryToStringW(data, static_cast<DWORD>(bytes.size()), flags, text.data(), &size);
    text.resize(size);
    return text;
}

std::optional<std::wstring> ClassesDefault(const std::wstring& subKey) { return KeyValue(HKEY_CLASSES_ROOT, subKey); }

std::optional<std::wstring> ClassesValue(const std::wstring& subKey, const std::wstring& name) {
    return KeyValue(HKEY_CLASSES_ROOT, subKey, name.c_str());
}

std::optional<std::wstring> UserValue(const std::wstring& subKey, const std::wstring& name) {
    return KeyValue(HKEY_CURRENT_USER, subKey, name.c_str());
}

std::optional<std::wstring> UserClassesDefault(const std::wstring& subKey) {
    return KeyValue(HKEY_CURRENT_USER, kClassesKey + subKey);
}

namespace {
// Whether the machine's copy of a class was written since this test program
// started: the program's own registration writes there when it runs with an
// administrator's rights. A key of the machine's own (ms-settings) is older.
bool MachineCopyWrittenByThisRun(const std::wstring& subKey) {
    win32::RegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (kClassesKey + subKey).c_str(), 0, KEY_QUERY_VALUE, key.out()) !=
        ERROR_SUCCESS)
        return false;
    FILETIME written{}, started{}, ended{}, kernel{}, user{};
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &written) != ERROR_SUCCESS ||
        !GetProcessTimes(GetCurrentProcess(), &started, &ended, &kernel, &user))
        return true;  // cannot tell: as before, the run's
    return CompareFileTime(&written, &started) >= 0;
}
}  // namespace

void RemoveClassesKey(const std::wstring& subKey) {
    RemoveKey(HKEY_CURRENT_USER, kClassesKey + subKey);
    // Under Wine the tests' classes are the machine's, as Wine merges nothing.
    if (UnderWine()) return RemoveKey(HKEY_CLASSES_ROOT, subKey);
    // Never the machine's own copy: only one this run wrote. Without an
    // administrator's rights Windows refuses it anyway.
    if (MachineCopyWrittenByThisRun(subKey)) RemoveKey(HKEY_LOCAL_MACHINE, kClassesKey + subKey);
}

bool OpenWithEntry(const std::wstring& subKey, const std::wstring& name) {
    win32::RegKey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = 0;
    return RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
           type == REG_NONE && size == 0;
}

namespace {
// Everyone is denied reading; the owner may still change who may.
void SetKeyAccess(const std::wstring& subKey, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        throw std::runtime_error("cannot make a security descriptor");
    const win32::LocalMemory<PSECURITY_DESCRIPTOR> owned(descriptor);
    win32::RegKey key;
    LSTATUS status = RegOpenKeyExW(TestClasses(), subKey.c_str(), 0, WRITE_DAC, key.out());
    if (status == ERROR_SUCCESS) status = RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor);
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot set a key's access: " + std::to_string(status));
}
}  // namespace

UnreadableClassesKey::UnreadableClassesKey(const std::wstring& subKey) : subKey_(subKey) {
    SetKeyAccess(subKey_, L"D:(D;;KR;;;WD)(A;;KA;;;WD)");
}

UnreadableClassesKey::~UnreadableClassesKey() {
    try {
        SetKeyAccess(subKey_, L"D:(A;;KA;;;WD)");
    } catch (const std::exception&) {}
}

bool MayWriteMachineKeys() {
    constexpr wchar_t kProbe[] = L"SOFTWARE\\dxfsxf-tests-probe";
    win32::RegKey key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kProbe, 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr, key.out(),
                        nullptr) != ERROR_SUCCESS)
        return false;
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kProbe);
    return true;
}

namespace {

// Where a saved key lives, and the name of its copies' folder.
struct KeyPlace {
    HKEY root;
    const wchar_t* above;
    const wchar_t* copies;
};
const KeyPlace kUsersClasses{HKEY_CURRENT_USER, kClassesKey, L"user classes"};
const KeyPlace kMachinesClasses{HKEY_LOCAL_MACHINE, kClassesKey, L"machine classes"};
const KeyPlace kUsersFileExts{HKEY_CURRENT_USER, kFileExtsKey, L"file extensions"};
const KeyPlace kPlaces[] = {kUsersClasses, kMachinesClasses, kUsersFileExts};

std::wstring CopiesOf(const std::wstring& under, const KeyPlace& place) { return under + L"\\" + place.copies; }

bool CopyKey(HKEY fromRoot, const std::wstring& from, HKEY toRoot, const std::wstring& to) {
    win32::RegKey source, target;
    return RegOpenKeyExW(fromRoot, from.c_str(), 0, KEY_READ, source.out()) == ERROR_SUCCESS &&
           RegCreateKeyExW(toRoot, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.out(), nullptr) ==
               ERROR_SUCCESS &&
           RegCopyTreeW(source.get(), nullptr, target.get()) == ERROR_SUCCESS;
}

// Each key as a value of its place's folder: 1 where a copy was kept, 0 where there was none.
void SaveOne(const std::wstring& under, const KeyPlace& place, const wchar_t* key) {
    const std::wstring original = place.above + std::wstring(key);
    const std::wstring copy = CopiesOf(under, place) + L"\\keys\\" + key;
    const bool there = KeyThere(place.root, original);
    if (there && !CopyKey(place.root, original, HKEY_CURRENT_USER, copy))
        throw std::runtime_error("test set-up: cannot keep a copy of " + win32::ToUtf8(original));
    const DWORD kept = there ? 1 : 0;
    if (RegSetKeyValueW(HKEY_CURRENT_USER, CopiesOf(under, place).c_str(), key, REG_DWORD, &kept, sizeof kept) !=
        ERROR_SUCCESS)
        throw std::runtime_error("test set-up: cannot note " + win32::ToUtf8(original));
}

void PutBackOne(const std::wstring& under, const KeyPlace& place) {
    win32::RegKey folder;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, CopiesOf(under, place).c_str(), 0, KEY_READ, folder.out()) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        wchar_t key[512] = {};
        DWORD length = 512, kept = 0, size = sizeof kept;
        if (RegEnumValueW(folder.get(), index, key, &length, nullptr, nullptr, reinterpret_cast<BYTE*>(&kept), &size) !=
            ERROR_SUCCESS)
            break;
        const std::wstring original = place.above + std::wstring(key);
        RemoveKey(place.root, original);
        if (kept) CopyKey(HKEY_CURRENT_USER, CopiesOf(under, place) + L"\\keys\\" + key, place.root, original);
    }
}

}  // namespace

void SavedKeys::Save(std::span<const wchar_t* const> classKeys, std::span<const wchar_t* const> extensions) {
    PutBack();
    const bool machine = MayWriteMachineKeys();
    for (const wchar_t* key : classKeys) {
        SaveOne(under_, kUsersClasses, key);
        if (machine) SaveOne(under_, kMachinesClasses, key);
    }
    for (const wchar_t* extension : extensions) SaveOne(under_, kUsersFileExts, extension);
    const DWORD complete = 1;
    if (RegSetKeyValueW(HKEY_CURRENT_USER, under_.c_str(), L"complete", REG_DWORD, &complete, sizeof complete) !=
        ERROR_SUCCESS)
        throw std::runtime_error("test set-up: cannot note the saved keys");
}

void SavedKeys::PutBack() {
    DWORD complete = 0, size = sizeof complete;
    // Keys saved only in part were never changed: their copies go.
    if (RegGetValueW(HKEY_CURRENT_USER, under_.c_str(), L"complete", RRF_RT_REG_DWORD, nullptr, &complete, &size) ==
            ERROR_SUCCESS &&
        complete == 1)
        for (const KeyPlace& place : kPlaces) PutBackOne(under_, place);
    RemoveKey(HKEY_CURRENT_USER, under_);
    // The folder above goes once empty.
    RegDeleteKeyW(HKEY_CURRENT_USER, under_.substr(0, under_.rfind(L'\\')).c_str());
}

}  // namespace dxfsxf::test
