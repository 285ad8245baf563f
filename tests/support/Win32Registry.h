// Class keys of the Windows-side tests: written and removed directly,
// around the program under test.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "tests/support/TestSide.h"

namespace dxfsxf::test {

// Where Windows keeps a hive's classes, and the user's Explorer keys of each extension.
inline constexpr wchar_t kClassesKey[] = L"Software\\Classes\\";
inline constexpr wchar_t kFileExtsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

// Any key, read and removed directly: a REG_SZ value (nullptr: the default
// one), whether the key is there, and the key with its subkeys.
std::optional<std::wstring> KeyValue(HKEY root, const std::wstring& subKey, const wchar_t* name = nullptr);
bool KeyThere(HKEY root, const std::wstring& subKey);
void RemoveKey(HKEY root, const std::wstring& subKey);

// Where the tests write the classes they set up: on Windows the user's own
// (HKEY_CURRENT_USER\Software\Classes), which HKEY_CLASSES_ROOT shows and
// which need no administrator; under Wine, which keeps the user's classes out
// of HKEY_CLASSES_ROOT, HKEY_CLASSES_ROOT itself.
HKEY TestClasses();
// Under TestClasses(); throws when the write fails.
void SetClassesDefault(const std::wstring& subKey, const std::wstring& value);
void SetClassesValue(const std::wstring& subKey, const std::wstring& name, const std::wstring& value);
std::optional<std::wstring> ClassesDefault(const std::wstring& subKey);
std::optional<std::wstring> ClassesValue(const std::wstring& subKey, const std::wstring& name);
std::optional<std::wstring> UserValue(const std::wstring& subKey, const std::wstring& name);
// HKEY_CURRENT_USER\Software\Classes\<subKey>, read directly.
std::optional<std::wstring> UserClassesDefault(const std::wstring& subKey);
// A named REG_SZ value of a key under HKEY_CURRENT_USER; throws when the write fails.
void SetUserValue(const std::wstring& subKey, const std::wstring& name, const std::wstring& value);
// Whether the key holds an Open-with entry of that name: REG_NONE with no data.
bool OpenWithEntry(const std::wstring& subKey, const std::wstring& name);
// From the machine's and the user's classes, with its subkeys (the machine's
// only where this process may change them).
void RemoveClassesKey(const std::wstring& subKey);
// Whether this process may write the machine's keys (HKEY_LOCAL_MACHINE), as
// the office's policy tests do: an administrator's, or Wine's prefix.
bool MayWriteMachineKeys();

// The keys a test run changes, kept as copies under HKEY_CURRENT_USER\<under>
// and put back when it ends: each class key from the user's classes (and
// the machine's, where this process may change them), and each extension's
// FileExts key. A key that was not there is taken away again.
class SavedKeys {
public:
    explicit SavedKeys(std::wstring under) : under_(std::move(under)) {}
    // First puts back what a run that did not end left saved; throws where a copy cannot be kept.
    void Save(std::span<const wchar_t* const> classKeys, std::span<const wchar_t* const> extensions);
    void PutBack();

private:
    std::wstring under_;
};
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
// Whether either policy value is there, as an office sets it.
bool DefaultAppsPolicySet();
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

// A test that writes the office's policy: it needs the machine's keys, and a
// PC whose office set a policy keeps it untouched.
#define DXFSXF_NEEDS_THE_POLICY_KEYS()                                                                            \
    DXFSXF_NEEDS(::dxfsxf::test::MayWriteMachineKeys(),                                                           \
                 "the office's policy lies in HKEY_LOCAL_MACHINE: run the tests from an administrator's prompt"); \
    DXFSXF_NEEDS(::dxfsxf::test::UnderWine() || !::dxfsxf::test::DefaultAppsPolicySet(),                          \
                 "this PC has an office's default-apps policy, which the tests would take away")
