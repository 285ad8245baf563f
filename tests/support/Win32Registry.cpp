#include <windows.h>

#include "tests/support/Win32Registry.h"

#include <sddl.h>
#include <wincrypt.h>

#include <stdexcept>

#include "platform/win32/Handles.h"

namespace dxfsxf::test {

namespace {

std::optional<std::wstring> Value(HKEY root, const std::wstring& subKey, const wchar_t* name) {
    wchar_t value[2048] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(root, subKey.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

std::optional<std::wstring> DefaultValue(HKEY root, const std::wstring& subKey) { return Value(root, subKey, nullptr); }

const std::wstring kUserClasses = L"Software\\Classes\\";

}  // namespace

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

void SetClassesDefault(const std::wstring& subKey, const std::wstring& value) {
    SetValue(HKEY_CLASSES_ROOT, subKey, nullptr, value);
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

std::optional<std::wstring> ClassesDefault(const std::wstring& subKey) {
    return DefaultValue(HKEY_CLASSES_ROOT, subKey);
}

std::optional<std::wstring> ClassesValue(const std::wstring& subKey, const std::wstring& name) {
    return Value(HKEY_CLASSES_ROOT, subKey, name.c_str());
}

std::optional<std::wstring> UserValue(const std::wstring& subKey, const std::wstring& name) {
    return Value(HKEY_CURRENT_USER, subKey, name.c_str());
}

std::optional<std::wstring> UserClassesDefault(const std::wstring& subKey) {
    return DefaultValue(HKEY_CURRENT_USER, kUserClasses + subKey);
}

void RemoveClassesKey(const std::wstring& subKey) {
    for (int round = 0; round < 2; ++round) {  // the user's classes hide the machine's
        RegDeleteTreeW(HKEY_CLASSES_ROOT, subKey.c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, subKey.c_str());
    }
    const std::wstring perUser = kUserClasses + subKey;
    RegDeleteTreeW(HKEY_CURRENT_USER, perUser.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, perUser.c_str());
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
    LSTATUS status = RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, WRITE_DAC, key.out());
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

}  // namespace dxfsxf::test
