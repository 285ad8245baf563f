// What the window asks of Windows where Wine shows nothing (no taskbar, no
// foreground without a window manager): recorded at the seam.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/Utf.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/TaskbarButton.h"

namespace dxfsxf::test {
namespace {

std::vector<std::string> calls;

void RecordState(HWND, TBPFLAG state) {
    calls.push_back(state == TBPF_INDETERMINATE ? "busy" : state == TBPF_NOPROGRESS ? "no progress" : "other");
}

TEST(TaskbarSeam, TheProgressShownWhileBusyIsClearedAfterwards) {
    calls.clear();
    win32::TaskbarButton button(&RecordState);
    button.ShowBusy(nullptr, true);
    button.ShowBusy(nullptr, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"busy", "no progress"}));
}

BOOL WINAPI RecordShow(HWND, int command) {
    calls.push_back(command == SW_RESTORE ? "restore" : "show " + std::to_string(command));
    return TRUE;
}
HWND box = nullptr;  // the window's box, when the case opens one
BOOL WINAPI RecordForeground(HWND window) {
    calls.push_back(window == box ? "the box to the front" : "to the front");
    return TRUE;
}

// A second start brings the first window to the front: restored if it was
// minimised, and in front also when it only lay behind another window. While
// a box is open the window is disabled: the box comes to the front, which the
// user can use.
TEST(ForegroundSeam, TheRunningCopyComesToTheFrontMinimisedOrNot) {
    const struct {
        bool minimised, withBox;
        std::vector<std::string> expected;
    } cases[] = {
        {false, false, {"to the front"}},
        {true, false, {"restore", "to the front"}},
        {false, true, {"the box to the front"}},
        {true, true, {"restore", "the box to the front"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.minimised ? "minimised" : "behind another window")
                                        << (c.withBox ? ", a box open" : ""));
        HWND window = CreateWindowExW(0, L"STATIC", L"dxfsxf", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                      nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        box = nullptr;
        if (c.withBox) {
            box = CreateWindowExW(WS_EX_DLGMODALFRAME, L"STATIC", L"box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20,
                                  100, 50, window, nullptr, nullptr, nullptr);
            ASSERT_NE(box, nullptr);
            SetActiveWindow(box);
            EnableWindow(window, FALSE);
        }
        if (c.minimised) ShowWindow(window, SW_MINIMIZE);
        calls.clear();

        win32::MainWindow::BringToFront(window, {&RecordShow, &RecordForeground});

        EXPECT_EQ(calls, c.expected);
        if (box) DestroyWindow(box);
        DestroyWindow(window);
    }
}

// Every way the window becomes active counts as a return (from Settings, a
// box, another program), a click into it too: Wine without a window manager
// activates a clicked window as SetForegroundWindow does, so the messages
// Windows sends are sent here to the real window.
TEST(ActivationSeam, AClickIntoTheWindowActivatesItAsAnyOtherWay) {
    win32::MainWindow window;
    window.Create(GetModuleHandleW(nullptr));
    std::optional<bool> active;
    window.OnActivate([&](bool now) { active = now; });
    const struct {
        WORD how;
        bool active;
    } cases[] = {{WA_INACTIVE, false}, {WA_CLICKACTIVE, true}, {WA_INACTIVE, false}, {WA_ACTIVE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        active.reset();
        SendMessageW(window.handle(), WM_ACTIVATE, MAKEWPARAM(c.how, 0), 0);
        EXPECT_EQ(active, c.active);
    }
    DestroyWindow(window.handle());
}

std::vector<std::pair<HWND, std::wstring>> named;
std::vector<HWND> cleared;
HRESULT RecordName(HWND control, const wchar_t* name) {
    named.emplace_back(control, name);
    return S_OK;
}
HRESULT RecordClear(HWND control) {
    cleared.push_back(control);
    return S_OK;
}

// Each 実行 is named with its kind once the window shows, and the names are
// taken back before the controls go.
TEST(AccessibleNamesSeam, EachRunButtonIsNamedWithItsKindUntilTheWindowCloses) {
    named.clear();
    cleared.clear();
    win32::MainWindow window({&RecordName, &RecordClear});
    window.Create(GetModuleHandleW(nullptr));
    window.Show(SW_SHOWNOACTIVATE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    HWND dxf = GetDlgItem(window.handle(), DialogItemId(ControlId::Command2));
    HWND sxf = GetDlgItem(window.handle(), DialogItemId(ControlId::Command3));
    EXPECT_EQ(named, (std::vector<std::pair<HWND, std::wstring>>{
                         {dxf, win32::ToWide(AccessibleName(RowOf(ControlId::Command2)))},
                         {sxf, win32::ToWide(AccessibleName(RowOf(ControlId::Command3)))}}));
    EXPECT_TRUE(cleared.empty());
    DestroyWindow(window.handle());
    EXPECT_EQ(cleared, (std::vector<HWND>{dxf, sxf}));
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);  // the quit message
}

// An owner's close keeps the caller's last error, which the caller may not
// have read yet; a null file handle, which some calls return on failure,
// owns nothing, as the invalid value does.
TEST(Handles, ACloseKeepsTheLastErrorAndNullOwnsNothing) {
    {
        // FindClose fails on a value no FindFirstFile gave, and sets its own error.
        win32::FindHandle notASearch(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(4)));
        SetLastError(ERROR_FILE_EXISTS);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(win32::FileHandle(nullptr));
    EXPECT_FALSE(win32::FileHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(win32::KernelHandle());
    win32::KernelHandle moved(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE raw = moved.get();
    win32::KernelHandle taken(std::move(moved));
    EXPECT_FALSE(moved);
    EXPECT_EQ(taken.get(), raw);
    const HANDLE released = taken.release();
    EXPECT_FALSE(taken);
    EXPECT_TRUE(CloseHandle(released)) << "released, and still open";
}

}  // namespace
}  // namespace dxfsxf::test
