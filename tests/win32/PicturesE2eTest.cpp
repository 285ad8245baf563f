// Draws the guides' pictures from the real window: a found program and the
// openers in force, and a search under way. Not part of the test run:
// tools/draw-pictures.sh runs it and turns the bitmaps into docs/*.png.
#include <gtest/gtest.h>

#include <string>

#include "app/Captions.h"
#include "platform/win32/Utf.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;

// The window as the screen shows it, frame and all.
void SaveWindow(HWND window, const std::wstring& path) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SaveScreenPart(rect, path);
}

std::wstring OutputFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetEnvironmentVariableW(L"DXFSXF_PICTURES", folder, MAX_PATH);
    return folder;
}

TEST(Pictures, DISABLED_TheGuidesPictures) {
    ASSERT_FALSE(OutputFolder().empty()) << "DXFSXF_PICTURES names no folder";
    PrepareTestDrive(L'M');
    CopyFixture(L"fixture-3.51.0.0.exe", L"M:\\CAD\\verdal\\verdal.exe");
    CopyFixture(L"fixture-none.exe", L"M:\\Viewer\\dxfview.exe");
    for (const wchar_t* key : {L".dxf", L".sfc", L"DXFfile", L"SXFfile", L"Viewer.Drawing"}) RemoveClassesKey(key);
    SetClassesDefault(L".dxf", L"Viewer.Drawing");
    SetClassesDefault(L".sfc", L"Viewer.Drawing");
    SetClassesDefault(L"Viewer.Drawing\\shell\\open\\command", L"\"M:\\Viewer\\dxfview.exe\" \"%1\"");

    {
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        app.SelectDrive(L'm');
        app.Click(Command1);
        ASSERT_TRUE(app.WaitForClickDone());
        ASSERT_TRUE(app.Enabled(Command3));
        Sleep(500);
        SaveWindow(app.window(), OutputFolder() + L"\\window.bmp");
    }
    {
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        app.SelectDrive(L's');
        app.Click(Command1);
        ASSERT_TRUE(WaitFor([&] { return app.Text(Label4).find(std::string(kSearchingStart) + "1,") == 0; }, 30s));
        SaveWindow(app.window(), OutputFolder() + L"\\searching.bmp");
        app.Click(Command1);
        ASSERT_TRUE(app.WaitForClickDone());
    }
    for (const wchar_t* key : {L".dxf", L".sfc", L"Viewer.Drawing"}) RemoveClassesKey(key);
}

}  // namespace
}  // namespace dxfsxf::test
