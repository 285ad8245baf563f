// Where Windows keeps the office's default-associations policy, read as the
// program reads it: a text value that names a file, in either place.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/win32/Win32Os.h"

namespace dxfsxf::test {
namespace {

constexpr wchar_t kGroupPolicy[] = L"SOFTWARE\\Policies\\Microsoft\\Windows\\System";
constexpr wchar_t kDevicePolicy[] = L"SOFTWARE\\Microsoft\\PolicyManager\\current\\device\\ApplicationDefaults";
constexpr wchar_t kValue[] = L"DefaultAssociationsConfiguration";

void RemovePolicies() {
    for (const wchar_t* key : {kGroupPolicy, kDevicePolicy}) RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key, kValue);
}

TEST(DefaultAppsPolicy, IsSetOnlyByATextThatNamesAFileInEitherPlace) {
    const std::wstring file = L"\\\\server\\share\\assoc.xml";
    const DWORD zero = 0;
    const struct {
        const char* name;
        const wchar_t* key;
        DWORD type;
        const void* data;
        DWORD size;
        bool set;
    } cases[] = {
        {"the Group Policy", kGroupPolicy, REG_SZ, file.c_str(), static_cast<DWORD>((file.size() + 1) * 2), true},
        {"the device policy", kDevicePolicy, REG_SZ, file.c_str(), static_cast<DWORD>((file.size() + 1) * 2), true},
        {"a number 0", kGroupPolicy, REG_DWORD, &zero, sizeof zero, false},
        {"a number 0 in the device policy", kDevicePolicy, REG_DWORD, &zero, sizeof zero, false},
        {"an empty text", kGroupPolicy, REG_SZ, L"", 2, false},
        {"an empty text in the device policy", kDevicePolicy, REG_SZ, L"", 2, false},
    };
    win32::Win32Os os;
    RemovePolicies();
    EXPECT_FALSE(os.DefaultAppsSetByPolicy()) << "none";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, c.key, kValue, c.type, c.data, c.size), ERROR_SUCCESS);
        EXPECT_EQ(os.DefaultAppsSetByPolicy(), c.set);
        RemovePolicies();
    }
}

}  // namespace
}  // namespace dxfsxf::test
