// What the end-to-end tests need of the machine around them, on either side:
// the keys they and the program change are kept and put back; a run for a
// chosen scale runs at that scale.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <exception>
#include <string>

#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"
#include "tests/support/TestSide.h"
#include "tests/support/Win32Registry.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

// Every class key the end-to-end tests or the program under test change.
constexpr const wchar_t* kClassKeys[] = {
    L".dxf",
    L".sfc",
    L"DXFfile",
    L"SXFfile",
    L"OtherCad.Drawing",
    L"Viewer.Drawing",
    L"UserCAD",
    L"Applications\\verdal.exe",
    L"Applications\\QUINOR.exe",
    L"ms-settings",
};
// The machine's own ms-settings is no harm: the user's, which the tests write, hides it.
constexpr const wchar_t* kMayStayInTheMachinesClasses[] = {L"ms-settings"};
constexpr const wchar_t* kExtensions[] = {L".dxf", L".sfc"};

bool MayStay(const wchar_t* key) {
    for (const wchar_t* allowed : kMayStayInTheMachinesClasses)
        if (std::wstring(allowed) == key) return true;
    return false;
}

// A choice the user made in Windows carries a hash of when it was made: a
// copy put back would not match it, so Windows would drop the choice.
bool UsersOwnChoice(const wchar_t* extension) {
    for (const wchar_t* below : {L"\\UserChoice", L"\\UserChoiceLatest"}) {
        if (KeyValue(HKEY_CURRENT_USER, kFileExtsKey + (extension + std::wstring(below)), L"Hash")) return true;
    }
    return false;
}

// DXFSXF_DPI: the scale a run is for (CTest's 120, 144 and 192 dpi runs); 0 where none.
unsigned WantedDpi() {
    wchar_t value[16] = {};
    if (GetEnvironmentVariableW(L"DXFSXF_DPI", value, 16) == 0) return 0;
    return static_cast<unsigned>(std::wcstoul(value, nullptr, 10));
}

class EndToEnd : public testing::Environment {
public:
    void SetUp() override {
        if (const unsigned dpi = WantedDpi(); dpi != 0) {
            DXFSXF_NEEDS(ScreenDpi() == dpi, "this run is for a display at " << dpi << " dpi (" << dpi * 100 / 96
                                                                             << " %), and this one is at "
                                                                             << ScreenDpi() << " dpi");
        }
        if (!UnderWine()) {
            for (const wchar_t* extension : kExtensions)
                ASSERT_FALSE(UsersOwnChoice(extension))
                    << "this user chose in Windows which app opens " << win32::ToUtf8(extension)
                    << ", and the tests would replace that choice for good: run them as another user";
            if (!MayWriteMachineKeys())
                for (const wchar_t* key : kClassKeys)
                    if (!MayStay(key) && KeyThere(HKEY_LOCAL_MACHINE, kClassesKey + std::wstring(key)))
                        GTEST_SKIP() << "the machine's classes hold " << win32::ToUtf8(key)
                                     << ", which the tests must take away: run them from an administrator's prompt, "
                                        "where they keep the machine's keys and put them back";
        }
        try {
            saved_.Save(kClassKeys, kExtensions);
        } catch (const std::exception& failure) {
            FAIL() << failure.what();
        }
    }
    void TearDown() override { saved_.PutBack(); }

private:
    SavedKeys saved_{L"Software\\dxfsxf-tests\\saved"};
};

// A failed test leaves a picture of the whole screen as it was when it
// ended, in failures\ beside bin\, for the build machine to keep.
class ScreenOnFailure : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo& test) override {
        if (!test.result()->Failed()) return;
        const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                          GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        const std::wstring path = BinFolder() + L"\\..\\failures\\" + win32::ToWide(name) + L".bmp";
        SaveScreenPart(screen, path);
        std::printf("the screen at the failure: %s\n", win32::ToUtf8(path).c_str());
    }
};

[[maybe_unused]] testing::Environment* const kEndToEnd = testing::AddGlobalTestEnvironment(new EndToEnd);
[[maybe_unused]] const bool kScreenOnFailure = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ScreenOnFailure);
    return true;
}();

}  // namespace
}  // namespace dxfsxf::test
