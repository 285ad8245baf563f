// A downloaded dxfsxf.exe beside planted version.dll and dbghelp.dll: it
// loads the system's own and still works.
#include <gtest/gtest.h>

#include "platform/win32/Utf.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using win32::ToWide;

constexpr wchar_t kDownloads[] = L"M:\\Downloads";
constexpr const wchar_t* kPlanted[] = {L"version.dll", L"dbghelp.dll"};
constexpr const wchar_t* kPrograms[] = {L"dxfsxf.exe", L"unprotected_loader.exe", L"version_reader.exe"};

std::wstring AppOverrides(const wchar_t* program) {
    return std::wstring(L"Software\\Wine\\AppDefaults\\") + program + L"\\DllOverrides";
}

class Planting : public testing::Test {
protected:
    void SetUp() override {
        // Native DLLs first for these programs, so Wine loads a planted DLL
        // wherever Windows would; Windows reads no such keys.
        if (UnderWine()) PreferNativeDlls();
        PrepareTestDrive(L'M');
        for (const wchar_t* dll : kPlanted)
            CopyFixture(std::wstring(L"planted\\") + dll, std::wstring(kDownloads) + L"\\" + dll);
        CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\CAD\\verdal.exe");
    }
    void TearDown() override {
        if (UnderWine())
            for (const wchar_t* program : kPrograms) RegDeleteTreeW(HKEY_CURRENT_USER, AppOverrides(program).c_str());
    }
    static void PreferNativeDlls() {
        for (const wchar_t* program : kPrograms) {
            win32::RegKey key;
            RegCreateKeyExW(HKEY_CURRENT_USER, AppOverrides(program).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            key.out(), nullptr);
            for (const wchar_t* name : {L"version", L"dbghelp"}) {
                const wchar_t order[] = L"native,builtin";
                RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
            }
        }
    }
    static std::wstring Marker(const wchar_t* dll) { return std::wstring(kDownloads) + L"\\" + dll + L".loaded"; }
};

TEST_F(Planting, AProgramWithoutProtectionWouldLoadThePlantedDlls) {
    CopyFixture(L"unprotected_loader.exe", std::wstring(kDownloads) + L"\\unprotected_loader.exe");
    RunningApp loader(std::wstring(kDownloads) + L"\\unprotected_loader.exe");
    ASSERT_TRUE(loader.WaitForExit(20s));
    for (const wchar_t* dll : kPlanted) EXPECT_TRUE(FileExists(Marker(dll))) << "the planted DLL is not loadable";
}

// The version reader itself loads version.dll from the system folder, even
// where nobody restricted the DLL search first.
TEST_F(Planting, TheVersionReaderLoadsTheSystemDllWithoutHelp) {
    const std::wstring reader = std::wstring(kDownloads) + L"\\version_reader.exe";
    CopyFixture(L"version_reader.exe", reader);
    RunningApp run(reader, L"M:\\CAD\\verdal.exe");
    ASSERT_TRUE(run.WaitForExit(20s));
    EXPECT_EQ(ReadFileBytes(reader + L".out"), "3.51.0.0");
    EXPECT_FALSE(FileExists(Marker(L"version.dll"))) << "the planted version.dll was loaded";
}

TEST_F(Planting, DxfsxfLoadsTheSystemDllsAndStillWorks) {
    const std::wstring exe = std::wstring(kDownloads) + L"\\dxfsxf.exe";
    CopyFixture(L"dxfsxf.exe", exe);
    RunningApp app(exe);
    ASSERT_NE(app.window(), nullptr);
    app.SelectDrive(L'm');
    app.Click(Command1);  // the search needs dbghelp.dll, the version read version.dll
    ASSERT_TRUE(app.WaitForClickDone());
    EXPECT_EQ(CompareStringOrdinal(ToWide(app.Text(Label4)).c_str(), -1, L"m:\\CAD\\verdal.exe", -1, TRUE), CSTR_EQUAL)
        << app.Text(Label4);
    EXPECT_EQ(app.Text(Label1), "3.51.0.0");
    for (const wchar_t* dll : kPlanted) EXPECT_FALSE(FileExists(Marker(dll))) << "a planted DLL was loaded";
}

}  // namespace
}  // namespace dxfsxf::test
