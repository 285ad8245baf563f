// dxfsxf.exe started as a user starts it, read back from its real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Twips.h"
#include "platform/win32/Utf.h"
#include "tests/win32/AppDriver.h"
#include "ui/ControlTable.h"

namespace dxfsxf::test {
namespace {

using enum ControlId;
using win32::ToUtf8;
using win32::ToWide;

constexpr ControlId kResultLabels[] = {Label4, Label1, Label6, Label7};

unsigned ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<unsigned>(dpi);
}

// Every kind's associations as the user's machine might have them: DXF opens
// in another CAD program, SFC in nothing.
class StartUp : public testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* key : {L".dxf", L"DXFfile", L".sfc", L"SXFfile", L"OtherCad.Drawing"})
            RemoveClassesKey(key);
        PrepareTestDrive(L'M');
        CopyFixture(L"fixture-none.exe", L"M:\\Other CAD\\other.exe");
        SetClassesDefault(L".dxf", L"OtherCad.Drawing");
        SetClassesDefault(L"OtherCad.Drawing\\shell\\open\\command", L"\"M:\\Other CAD\\other.exe\" \"%1\"");
    }
    void TearDown() override {
        for (const wchar_t* key : {L".dxf", L"OtherCad.Drawing"}) RemoveClassesKey(key);
    }
};

TEST_F(StartUp, ShowsTheWindowAsDesigned) {
    RunningApp app;
    ASSERT_NE(app.window(), nullptr) << "no window appeared";
    const unsigned dpi = ScreenDpi();

    wchar_t caption[256] = {};
    GetWindowTextW(app.window(), caption, 256);
    EXPECT_EQ(ToUtf8(caption), "DXFのverdal・QUINOR関連付け");

    RECT client{};
    GetClientRect(app.window(), &client);
    EXPECT_EQ(client.right, TwipsToPixels(4005, dpi));
    EXPECT_EQ(client.bottom, TwipsToPixels(4200, dpi));

    RECT outer{};
    GetWindowRect(app.window(), &outer);
    EXPECT_NEAR(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2, 1);
    EXPECT_NEAR(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2, 1);

    for (const ControlSpec& row : kControlTable) {
        SCOPED_TRACE(row.caption.empty() ? std::to_string(DialogItemId(row.id)) : std::string(row.caption));
        const TwipRect twips = ClientRect(row);
        const RECT rect = app.ClientRectOf(row.id);
        EXPECT_EQ(rect.left, TwipsToPixels(twips.left, dpi));
        EXPECT_EQ(rect.top, TwipsToPixels(twips.top, dpi));
        if (row.kind == ControlKind::Frame || row.kind == ControlKind::Button ||
            row.kind == ControlKind::ResultLabel) {
            EXPECT_EQ(rect.right, TwipsToPixels(twips.left + twips.width, dpi));
            EXPECT_EQ(rect.bottom, TwipsToPixels(twips.top + twips.height, dpi));
        }
        if (row.kind != ControlKind::DriveList && row.kind != ControlKind::ResultLabel) {
            EXPECT_EQ(app.Text(row.id), row.caption);
        }
    }

    EXPECT_TRUE(app.Enabled(Command1));
    EXPECT_FALSE(app.Enabled(Command2));
    EXPECT_FALSE(app.Enabled(Command3));
    EXPECT_TRUE(app.Enabled(Command4));
    EXPECT_TRUE(app.Checked(Option1_0));
    EXPECT_FALSE(app.Checked(Option1_1));

    const std::wstring windows = WindowsDirectory();
    EXPECT_EQ(app.DriveEntry().substr(0, 2), ToUtf8(std::wstring{wchar_t(windows[0] | 0x20), L':'}));
    EXPECT_EQ(app.Text(Label4), "");
    EXPECT_EQ(app.Text(Label1), "");
    EXPECT_EQ(app.Text(Label6), "M:\\Other CAD\\other.exe");
    EXPECT_EQ(app.Text(Label7), "") << "nothing opens SFC files";
    for (ControlId label : kResultLabels) {
        EXPECT_TRUE(WaitFor([&] { return app.BackgroundPixel(label) == kGreyPixel; }, 5s))
            << "label " << DialogItemId(label) << " is not grey";
    }
    EXPECT_EQ(app.Focused(), app.Item(Command4));

    EXPECT_FALSE(FileExists(windows + L"\\DXFDUMTEST.DXF"));
    EXPECT_FALSE(FileExists(windows + L"\\DXFDUMTEST.SFC"));
}

TEST_F(StartUp, KeepsAUsersFileThatBoreTheProbesName) {
    const std::wstring users = WindowsDirectory() + L"\\DXFDUMTEST.DXF";
    WriteFileBytes(users, "0\r\nSECTION\r\n");
    {
        RunningApp app;
        ASSERT_NE(app.window(), nullptr);
        EXPECT_EQ(app.Text(Label6), "M:\\Other CAD\\other.exe");
    }
    EXPECT_EQ(ReadFileBytes(users), "0\r\nSECTION\r\n");
    DeleteFileW(users.c_str());
}

TEST_F(StartUp, SecondCopyEndsWithoutAWindow) {
    RunningApp first;
    ASSERT_NE(first.window(), nullptr);

    RunningApp second;
    DWORD exitCode = 1;
    ASSERT_TRUE(second.WaitForExit(20s, &exitCode)) << "the second copy keeps running";
    EXPECT_EQ(second.window(), nullptr) << "the second copy showed a window";
    EXPECT_EQ(exitCode, 0u);

    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(IsWindowVisible(first.window()));
    EXPECT_EQ(first.Text(Label6), "M:\\Other CAD\\other.exe");
}

// Captions measured in the UI font at the window's DPI against the controls' real sizes.
TEST(Layout, EveryCaptionIsFullyVisibleAndNoControlHidesAnother) {
    for (const wchar_t* key : {L".dxf", L".sfc"}) RemoveClassesKey(key);
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    const unsigned dpi = ScreenDpi();
    RecordProperty("dpi", static_cast<int>(dpi));

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(nullptr);
    const auto extent = [dc](HFONT with, const std::string& text) {
        SelectObject(dc, with);
        const std::wstring wide = ToWide(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size;
    };
    const int scale = static_cast<int>(dpi);
    for (const ControlSpec& row : kControlTable) {
        if (row.caption.empty()) continue;
        SCOPED_TRACE(std::string(row.caption));
        const RECT rect = app.ClientRectOf(row.id);
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        const SIZE text = extent(font, std::string(row.caption));
        int chrome = 0;  // what the control draws beside its caption
        switch (row.kind) {
            case ControlKind::Button: chrome = MulDiv(6, scale, 96); break;
            case ControlKind::Option: chrome = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + MulDiv(4, scale, 96); break;
            case ControlKind::Frame: chrome = MulDiv(16, scale, 96); break;
            default: break;
        }
        EXPECT_LE(text.cx + chrome, width);
        EXPECT_LE(text.cy, height);
    }
    RECT outer{};
    GetWindowRect(app.window(), &outer);
    const int titleRoom = (outer.right - outer.left) - GetSystemMetricsForDpi(SM_CXSMICON, dpi) -
                          3 * GetSystemMetricsForDpi(SM_CXSIZE, dpi);
    EXPECT_LE(extent(captionFont, "DXFのverdal・QUINOR関連付け").cx, titleRoom);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    DeleteObject(captionFont);

    // The table itself lets some neighbours touch by a pixel; more would hide a part of one.
    const int sliver = MulDiv(2, scale, 96);
    for (const ControlSpec& a : kControlTable) {
        for (const ControlSpec& b : kControlTable) {
            if (a.id >= b.id || a.kind == ControlKind::Frame || b.kind == ControlKind::Frame) continue;
            const RECT ra = app.ClientRectOf(a.id), rb = app.ClientRectOf(b.id);
            const long across = std::min(ra.right, rb.right) - std::max(ra.left, rb.left);
            const long down = std::min(ra.bottom, rb.bottom) - std::max(ra.top, rb.top);
            EXPECT_FALSE(across > sliver && down > sliver) << DialogItemId(a.id) << " covers " << DialogItemId(b.id);
        }
    }
}

// A frame painted over the controls it holds would hide them; Tab must walk
// the enabled controls in the table's order.
TEST(Layout, FramesLieBelowTheirControlsAndTabFollowsTheTable) {
    RunningApp app;
    ASSERT_NE(app.window(), nullptr);
    std::vector<HWND> stacking;
    for (HWND child = GetWindow(app.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        stacking.push_back(child);
    const auto depth = [&](ControlId id) {
        return std::find(stacking.begin(), stacking.end(), app.Item(id)) - stacking.begin();
    };
    for (const ControlSpec& row : kControlTable)
        if (row.container)
            EXPECT_LT(depth(row.id), depth(*row.container)) << DialogItemId(row.id) << " lies below its frame";

    std::vector<int> expected, walked;
    for (const ControlSpec* row : InTabOrder())
        if ((GetWindowLongPtrW(app.Item(row->id), GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(app.Item(row->id)))
            expected.push_back(DialogItemId(row->id));
    HWND first = app.Item(ControlId::Command4);
    HWND item = first;
    do {
        walked.push_back(GetDlgCtrlID(item));
        item = GetNextDlgTabItem(app.window(), item, FALSE);
    } while (item && item != first && walked.size() <= expected.size());
    std::rotate(walked.begin(), std::find(walked.begin(), walked.end(), expected.front()), walked.end());
    EXPECT_EQ(walked, expected);
}

}  // namespace
}  // namespace dxfsxf::test

namespace dxfsxf::test {
namespace {

std::wstring VersionString(const std::vector<unsigned char>& resource, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    if (!VerQueryValueW(resource.data(), path.c_str(), &value, &length)) return {};
    return static_cast<const wchar_t*>(value);
}

// What a user downloads: the exe alone, telling Explorer what it is.
TEST(Release, ExeRunsAloneAndCarriesItsVersion) {
    PrepareTestDrive(L'M');
    const std::wstring exe = L"M:\\ダウンロード\\dxfsxf.exe";
    CopyFixture(L"dxfsxf.exe", exe);
    {
        RunningApp app(exe);
        EXPECT_NE(app.window(), nullptr) << "does not start without other files";
    }

    DWORD ignored = 0;
    std::vector<unsigned char> resource(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
    ASSERT_FALSE(resource.empty());
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(resource.size()), resource.data()));
    EXPECT_EQ(ToUtf8(VersionString(resource, L"ProductName")), "dxfsxf");
    EXPECT_EQ(ToUtf8(VersionString(resource, L"FileVersion")), DXFSXF_VERSION);
    EXPECT_EQ(ToUtf8(VersionString(resource, L"FileDescription")), "DXF・SFC ファイルの関連付けツール");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) +
                  "." + std::to_string(HIWORD(fixed->dwFileVersionLS)),
              DXFSXF_VERSION);
}

}  // namespace
}  // namespace dxfsxf::test
