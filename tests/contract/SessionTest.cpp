// Windows only: what the program and its tests rely on in the user's own
// session, where Wine differs. Each known difference asserts Windows' side
// on Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/win32/AnyLength.h"
#include "platform/win32/Utf.h"
#include "tests/contract/ContractWorld.h"
#include "tests/support/TestDrives.h"
#include "tests/support/TestSide.h"
#include "tests/support/Win32Files.h"
#include "tests/support/Win32Registry.h"

namespace dxfsxf::test {
namespace {

using win32::ToWide;

// The highest letter no drive has.
wchar_t FreeLetter() {
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'Z'; letter > L'D'; --letter)
        if (!(drives & (1u << (letter - L'A')))) return letter;
    return 0;
}

// A drive mapped for the session, as subst and the tests on Windows map
// theirs, is a drive like any other: listed, and read through.
// https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-definedosdevicew
// A known difference (measured under Wine 8): the call returns TRUE and the
// letter is listed, but nothing is read through it, so the Wine set-up maps
// its drives with dosdevices links.
TEST(Session, ADriveMappedForTheSessionIsListedAndLeadsToItsFolder) {
    auto world = MakeWorld();
    const std::wstring folder = ToWide(world->Scratch()) + L"\\mapped";
    MakeFolders(folder);
    WriteFileBytes(folder + L"\\drawing.dxf", "0\nSECTION\n");
    const wchar_t letter = FreeLetter();
    ASSERT_NE(letter, 0) << "no free drive letter";
    const std::wstring device = std::wstring(1, letter) + L":";
    ASSERT_TRUE(DefineDosDeviceW(DDD_NO_BROADCAST_SYSTEM, device.c_str(), folder.c_str()));
    struct Unmap {
        const std::wstring &device, &folder;
        ~Unmap() {
            DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE | DDD_NO_BROADCAST_SYSTEM,
                             device.c_str(), folder.c_str());
        }
    } unmap{device, folder};

    const bool listed = (GetLogicalDrives() & (1u << (letter - L'A'))) != 0;
    const auto read = ReadFileBytes(device + L"\\drawing.dxf");
    if (UnderWine()) {
        EXPECT_TRUE(listed) << "measured under Wine 8: listed all the same";
        EXPECT_EQ(read, std::nullopt) << "Wine now maps drives: its set-up may map them as Windows' does";
        return;
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(read, "0\nSECTION\n");
    EXPECT_EQ(GetDriveTypeW((device + L"\\").c_str()), static_cast<UINT>(DRIVE_FIXED)) << "the folder's own drive's";
}

// A new key written through HKEY_CLASSES_ROOT goes to the machine's classes,
// which a user without an administrator's rights may not change: the
// registration then writes the user's own classes.
// https://learn.microsoft.com/windows/win32/sysinfo/hkey-classes-root-key
// A known difference: Wine applies no rights to the registry.
TEST(Session, ANewClassKeyNeedsTheRightsOfTheMachinesClasses) {
    auto world = MakeWorld();
    const std::string key = "DxfsxfTest.Rights" + std::to_string(GetCurrentProcessId());
    const long status = world->os().SetClassesValue(ClassesHive::ClassesRoot, key, "", RegistryText("x"));
    RemoveKey(HKEY_LOCAL_MACHINE, kClassesKey + ToWide(key));
    if (UnderWine() || Elevated()) {
        EXPECT_EQ(status, kErrorSuccess);
        return;
    }
    EXPECT_EQ(status, kErrorAccessDenied);
}

// A junction that leads back up the tree, as Windows' own profile folders
// have them ("Application Data"): a reparse point, which the walk does not
// follow, so the search ends and finds what lies beside it.
// https://learn.microsoft.com/windows/win32/fileio/reparse-points
// A known difference (measured under Wine 8): no junction can be made
// (ERROR_NOT_SUPPORTED), so wine-setup.sh makes L:'s links on the Linux side.
TEST(Session, AJunctionBackUpTheTreeIsNotFollowed) {
    auto world = MakeWorld();
    const std::wstring root = ToWide(world->Scratch()) + L"\\junctions";
    MakeFolders(root + L"\\a");
    MakeFolders(root + L"\\c");
    WriteFileBytes(root + L"\\c\\QUINOR.exe", "MZ");
    if (UnderWine()) {
        EXPECT_THROW(MakeJunction(root + L"\\a\\back", root), std::runtime_error)
            << "Wine now makes junctions: its set-up may make them as Windows' does";
        return;
    }
    MakeJunction(root + L"\\a\\back", root);
    EXPECT_TRUE(GetFileAttributesW(win32::AtAnyLength(root + L"\\a\\back").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    const SearchResult found = world->os().SearchTree(win32::ToUtf8(root) + "\\", "QUINOR.exe", {});
    EXPECT_EQ(Found(found), win32::ToUtf8(root) + "\\c\\QUINOR.exe");
    RemoveDirectoryW(win32::AtAnyLength(root + L"\\a\\back").c_str());
}

}  // namespace
}  // namespace dxfsxf::test
