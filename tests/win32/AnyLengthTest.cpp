// The one form of a path at any length: short paths as they are, long ones
// made full and given the \\?\ prefix, and a file at 300 and more characters
// that the program's own checks find.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/AnyLength.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Os.h"
#include "tests/support/Win32Files.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

TEST(AnyLength, ShortPathsStayAndLongOnesTakeThePrefix) {
    const std::wstring folder(120, L'f');
    const struct {
        std::wstring given, form;
    } cases[] = {
        {L"C:\\short\\a.exe", L"C:\\short\\a.exe"},
        {L"C:\\" + std::wstring(243, L'x'), L"C:\\" + std::wstring(243, L'x')},                       // 246 units
        {L"C:\\" + std::wstring(244, L'x') + L"z", L"\\\\?\\C:\\" + std::wstring(244, L'x') + L"z"},  // 248
        {L"C:\\" + folder + L"\\..\\" + folder + L"/b.exe", L"\\\\?\\C:\\" + folder + L"\\b.exe"},
        {L"\\\\server\\share\\" + std::wstring(240, L's'), L"\\\\?\\UNC\\server\\share\\" + std::wstring(240, L's')},
        {L"\\\\?\\C:\\" + std::wstring(300, L'x'), L"\\\\?\\C:\\" + std::wstring(300, L'x')},
        {L"\\\\.\\" + std::wstring(300, L'd'), L"\\\\.\\" + std::wstring(300, L'd')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(win32::ToUtf8(c.given.substr(0, 40)) + "… " + std::to_string(c.given.size()));
        EXPECT_EQ(win32::AtAnyLength(c.given), c.form);
    }
}

TEST(AnyLength, TheProgramsChecksFindAFileAt300AndMoreCharacters) {
    PrepareTestDrive(L'M');
    std::wstring folder = L"M:\\deep";
    while (folder.size() < 300) folder += L"\\" + std::wstring(50, L'd');
    MakeFolders(folder);
    const std::wstring program = folder + L"\\cad.exe";
    CopyFixture(L"fixture-3.51.0.0.exe", program);
    win32::Win32Os os(L"");
    EXPECT_TRUE(os.IsFile(win32::ToUtf8(program)));
    EXPECT_TRUE(os.IsFolder(win32::ToUtf8(folder)));
    EXPECT_EQ(os.SameFile(win32::ToUtf8(program), win32::ToUtf8(program)), true);
    RemoveTree(L"M:\\deep");
}

}  // namespace
}  // namespace dxfsxf::test
