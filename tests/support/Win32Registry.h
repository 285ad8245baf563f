// Class keys of the Windows-side tests: written and removed directly,
// around the program under test.
#pragma once

#include <optional>
#include <string>

namespace dxfsxf::test {

// Through HKEY_CLASSES_ROOT; throws when the write fails.
void SetClassesDefault(const std::wstring& subKey, const std::wstring& value);
std::optional<std::wstring> ClassesDefault(const std::wstring& subKey);
std::optional<std::wstring> ClassesValue(const std::wstring& subKey, const std::wstring& name);
std::optional<std::wstring> UserValue(const std::wstring& subKey, const std::wstring& name);
// HKEY_CURRENT_USER\Software\Classes\<subKey>, read directly.
std::optional<std::wstring> UserClassesDefault(const std::wstring& subKey);
// A named REG_SZ value of a key under HKEY_CURRENT_USER; throws when the write fails.
void SetUserValue(const std::wstring& subKey, const std::wstring& name, const std::wstring& value);
// Whether the key holds an Open-with entry of that name: REG_NONE with no data.
bool OpenWithEntry(const std::wstring& subKey, const std::wstring& name);
// From the machine's and the user's classes, with its subkeys.
void RemoveClassesKey(const std::wstring& subKey);
// The office's default-associations policy where Windows keeps it: the
// Group Policy's value names the association file, the device policy's
// holds the file itself in base64.
inline constexpr wchar_t kGroupPolicyKey[] = L"SOFTWARE\\Policies\\Microsoft\\Windows\\System";
inline constexpr wchar_t kDevicePolicyKey[] =
    L"SOFTWARE\\Microsoft\\PolicyManager\\current\\device\\ApplicationDefaults";
inline constexpr wchar_t kPolicyValue[] = L"DefaultAssociationsConfiguration";
// Sets the policy's text under one of the keys above; throws when the write fails.
void SetDefaultAppsPolicy(const wchar_t* key, const std::wstring& text);
void RemoveDefaultAppsPolicies();
// Bytes in base64, as an administrator makes the device policy's value of a file.
std::wstring Base64Of(const std::string& bytes);

// A key under HKEY_CLASSES_ROOT that no one may read until its reader is let go;
// throws when its access cannot be set.
class UnreadableClassesKey {
public:
    explicit UnreadableClassesKey(const std::wstring& subKey);
    ~UnreadableClassesKey();
    UnreadableClassesKey(const UnreadableClassesKey&) = delete;
    UnreadableClassesKey& operator=(const UnreadableClassesKey&) = delete;

private:
    std::wstring subKey_;
};

}  // namespace dxfsxf::test
