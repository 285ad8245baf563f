// Draws the guides' pictures from the real window: a found program and the
// openers in force, and a search under way. Not part of the test run:
// tools/draw-pictures.sh runs it and turns the bitmaps into docs/*.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/Utf.h"
#include "tests/win32/AppDriver.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;

// The window as the screen shows it, frame and all, as a 24-bit bitmap file.
void SaveWindow(HWND window, const std::wstring& path) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const win32::WindowDc screen(nullptr);
    const win32::MemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const win32::GdiObject<HBITMAP> bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win32::Selected selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t size = stride * static_cast<std::uint32_t>(height);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), size);
    WriteFileBytes(path, bytes);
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
        ASSERT_TRUE(WaitFor([&] { return app.Text(Label4).find("検索中… 1,") == 0; }, 30s));
        SaveWindow(app.window(), OutputFolder() + L"\\searching.bmp");
        app.Click(Command1);
        ASSERT_TRUE(app.WaitForClickDone());
    }
    for (const wchar_t* key : {L".dxf", L".sfc", L"Viewer.Drawing"}) RemoveClassesKey(key);
}

}  // namespace
}  // namespace dxfsxf::test
