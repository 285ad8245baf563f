// Drives a running dxfsxf.exe from another process, as a user would: finds
// its window, reads what the controls show, clicks, answers message boxes.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/View.h"
#include "platform/win32/Handles.h"
#include "tests/support/TestSide.h"
#include "tests/support/Win32Files.h"
#include "tests/support/Win32Registry.h"

namespace dxfsxf::test {

using namespace std::chrono_literals;

std::wstring WindowsDirectory();
// Where the program makes its probe files: the Windows folder, where this
// user may write there (an administrator, Wine's prefix), else the temporary folder.
bool MayWriteTheWindowsFolder();
std::wstring ProbeFolder();
// The screen's scale as the programs see it: 96 at 100 %.
unsigned ScreenDpi();
// A part of the screen as it shows, as a 24-bit bitmap file.
void SaveScreenPart(const RECT& rect, const std::wstring& path);

// A command line split as a program's own arguments are (CommandLineToArgvW).
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

// Polls until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s);

// A test drive (TestDrives.h); emptied, and refused unless it bears our marker.
std::wstring PrepareTestDrive(wchar_t letter);
void CopyFixture(const std::wstring& fixture, const std::wstring& destination);

struct Pixel {
    int red, green, blue;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The result labels' two background colours as the screen shows them.
inline constexpr Pixel kGreyPixel{192, 192, 192};
inline constexpr Pixel kWhitePixel{255, 255, 255};

class RunningApp;

// The static controls of a message box: its text, and whether an icon shows.
struct MessageBoxContent {
    std::string title, text;
    bool icon = false;
};
MessageBoxContent ReadMessageBox(const RunningApp& app, HWND box);

class RunningApp {
public:
    // Starts the exe and waits until its window is visible (unless it ends first).
    explicit RunningApp(const std::wstring& exe = BinFolder() + L"\\dxfsxf.exe", const std::wstring& arguments = L"");
    ~RunningApp();
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    HWND window() const { return window_; }
    DWORD processId() const { return processId_; }
    bool WaitForExit(std::chrono::milliseconds timeout, DWORD* exitCode = nullptr);
    bool Running() const;

    HWND Item(ControlId id) const;
    std::string Text(ControlId id) const;
    std::string Text(HWND control) const;
    bool Enabled(ControlId id) const;
    bool Checked(ControlId id) const;
    std::string DriveEntry() const;
    std::vector<std::string> DriveEntries() const;  // every entry, in the list's order
    RECT ClientRectOf(ControlId id) const;          // in the window's client coordinates
    // The colour the screen shows inside a result label, away from its text.
    Pixel BackgroundPixel(ControlId id) const;
    HWND Focused() const;

    void SelectDrive(wchar_t letter);
    void SelectOption(ControlId option);
    // Clicks without waiting: a handler may open a message box that blocks it.
    void Click(ControlId id);
    // Queues a click, as the user's mouse does, behind whatever is queued.
    void PostClick(ControlId id) const;
    // Double-clicks a control with the mouse, as a hand does: real input,
    // which Windows turns into a double-click by its own time and distance.
    void DoubleClick(ControlId id, std::chrono::milliseconds between = 150ms) const;
    // One click of the mouse in the middle of a control.
    void MouseClick(ControlId id) const;
    // A real double-click whose second press is released off the button: no click.
    void DoubleClickReleasedOff(ControlId id) const;
    // Presses Space on a control: the button clicks when the key comes up.
    void PressSpace(ControlId id) const;
    // Gives a control the keyboard focus, as a click of the user's would.
    void Focus(ControlId id) const;
    // How long the window takes to answer a message; nothing when it did not within the time.
    std::optional<std::chrono::milliseconds> AnswerTime(std::chrono::milliseconds within) const;
    // The pointer the window shows with the mouse over its client area: a
    // handle of the program's own, to compare with another taken the same way.
    HCURSOR PointerShown() const;
    // Waits until the handler of the last click has returned.
    bool WaitForClickDone(std::chrono::milliseconds timeout = 60s);

    // A message box of the process, if one is open.
    HWND MessageBox() const;

private:
    std::optional<win32::ProcessHandles> process_;
    DWORD processId_ = 0;
    HWND window_ = nullptr;
    std::vector<std::thread> clicks_;
    std::shared_ptr<std::atomic<bool>> lastClickDone_;
};

}  // namespace dxfsxf::test
