#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/AnyLength.h"
#include "platform/win32/Utf.h"
#include "tests/support/TestDrives.h"

namespace dxfsxf::test {
namespace {

// Both sides read the table: under Wine the scripts fill and map the drives,
// on Windows the test program does. Either way each place the table names
// is on its drive, and the drives the tests read are there.
TEST(TestDrives, EachPlaceOfTheTableIsOnItsDrive) {
    const std::vector<std::wstring> places = FilledPlaces();
    ASSERT_GT(places.size(), 100'000u);
    std::size_t missing = 0;
    for (const std::wstring& place : places)
        if (GetFileAttributesW(win32::AtAnyLength(place).c_str()) == INVALID_FILE_ATTRIBUTES && ++missing <= 5)
            ADD_FAILURE() << win32::ToUtf8(place) << " is not there";
    EXPECT_EQ(missing, 0u);
    EXPECT_NE(GetFileAttributesW(win32::AtAnyLength(L"L:\\loops\\a\\back\\c\\QUINOR.exe").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(win32::AtAnyLength(L"N:\\").c_str()), INVALID_FILE_ATTRIBUTES);
    for (const wchar_t* variable :
         {L"DXFSXF_SCRATCH", L"DXFSXF_LOOPS", L"DXFSXF_UNMAPPED", L"DXFSXF_SAME_AS_SCRATCH", L"DXFSXF_VANISHING"})
        EXPECT_NE(GetEnvironmentVariableW(variable, nullptr, 0), 0u) << win32::ToUtf8(variable);
}

}  // namespace
}  // namespace dxfsxf::test
