#include <windows.h>

#include "tests/win32/AppDriver.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "platform/win32/AnyLength.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Os.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/StartProcess.h"
#include "ui/ControlTable.h"

namespace dxfsxf::test {

std::wstring WindowsDirectory() {
    wchar_t path[MAX_PATH] = {};
    GetWindowsDirectoryW(path, MAX_PATH);
    return path;
}

bool MayWriteTheWindowsFolder() {
    const std::wstring trial = WindowsDirectory() + L"\\dxfsxf-test-" + std::to_wstring(GetCurrentProcessId()) +
                               L".tmp";
    return win32::FileHandle(CreateFileW(win32::AtAnyLength(trial).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr))
               .get() != INVALID_HANDLE_VALUE;
}

std::wstring ProbeFolder() {
    if (MayWriteTheWindowsFolder()) return WindowsDirectory();
    // As the program reads it.
    std::wstring folder = win32::ToWide(win32::Win32Os(L"").TempFolder());
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

unsigned ScreenDpi() {
    const win32::WindowDc screen(nullptr);
    return static_cast<unsigned>(GetDeviceCaps(screen.get(), LOGPIXELSX));
}

void SaveScreenPart(const RECT& rect, const std::wstring& path) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const win32::WindowDc screen(nullptr);
    const win32::MemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const win32::GdiObject<HBITMAP> bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return;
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
    MakeFolders(path.substr(0, path.rfind(L'\\')));
    WriteFileBytes(path, bytes);
}

std::wstring PrepareTestDrive(wchar_t letter) {
    const std::wstring root = std::wstring(1, letter) + L":";
    if (!FileExists(root + L"\\.dxfsxf-test-drive"))
        throw std::runtime_error("drive " + win32::ToUtf8(root) + " is not a test drive");
    EmptyFolder(root, L".dxfsxf-test-drive");
    return root;
}

void CopyFixture(const std::wstring& fixture, const std::wstring& destination) {
    MakeFolders(destination.substr(0, destination.rfind(L'\\')));
    if (!CopyFileW(win32::AtAnyLength(BinFolder() + L"\\" + fixture).c_str(), win32::AtAnyLength(destination).c_str(),
                   FALSE))
        throw std::runtime_error("cannot copy " + win32::ToUtf8(fixture));
}

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine) {
    int count = 0;
    const win32::LocalMemory<LPWSTR*> argv(CommandLineToArgvW(commandLine.c_str(), &count));
    if (!argv) return {};
    return std::vector<std::wstring>(argv.get(), argv.get() + count);
}

RunningApp::RunningApp(const std::wstring& exe, const std::wstring& arguments) {
    const std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    const std::wstring folder = exe.substr(0, exe.rfind(L'\\'));
    const PROCESS_INFORMATION started = StartProcess(exe, commandLine, folder.c_str());
    process_.emplace(started);
    processId_ = started.dwProcessId;
    WaitFor([this] {
        const auto windows = WindowsOf(processId_, L"dxfsxf.Formdxfsxf");
        if (!windows.empty()) window_ = windows.front();
        return window_ != nullptr || !Running();
    });
}

RunningApp::~RunningApp() {
    if (Running()) TerminateProcess(process_->process.get(), 1);
    WaitForSingleObject(process_->process.get(), 10000);
    for (auto& click : clicks_) click.join();
}

bool RunningApp::Running() const { return WaitForSingleObject(process_->process.get(), 0) == WAIT_TIMEOUT; }

bool RunningApp::WaitForExit(std::chrono::milliseconds timeout, DWORD* exitCode) {
    if (WaitForSingleObject(process_->process.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return false;
    if (exitCode) GetExitCodeProcess(process_->process.get(), exitCode);
    return true;
}

HWND RunningApp::Item(ControlId id) const { return GetDlgItem(window_, DialogItemId(id)); }

std::string RunningApp::Text(HWND control) const {
    wchar_t text[1024] = {};
    SendMessageW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return win32::ToUtf8(text);
}

std::string RunningApp::Text(ControlId id) const { return Text(Item(id)); }

bool RunningApp::Enabled(ControlId id) const { return IsWindowEnabled(Item(id)) != FALSE; }

bool RunningApp::Checked(ControlId id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::string RunningApp::DriveEntry() const {
    HWND drives = Item(ControlId::Drive1);
    const LRESULT selected = SendMessageW(drives, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return {};
    wchar_t text[256] = {};
    SendMessageW(drives, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text));
    return win32::ToUtf8(text);
}

std::vector<std::string> RunningApp::DriveEntries() const {
    HWND drives = Item(ControlId::Drive1);
    std::vector<std::string> entries;
    const LRESULT count = SendMessageW(drives, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        wchar_t text[256] = {};
        SendMessageW(drives, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        entries.push_back(win32::ToUtf8(text));
    }
    return entries;
}

RECT RunningApp::ClientRectOf(ControlId id) const {
    RECT rect{};
    GetWindowRect(Item(id), &rect);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

Pixel RunningApp::BackgroundPixel(ControlId id) const {
    RECT rect{};
    GetWindowRect(Item(id), &rect);
    const win32::WindowDc screen(nullptr);
    const COLORREF color = GetPixel(screen.get(), rect.right - 4, rect.bottom - 4);
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

HWND RunningApp::Focused() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus;
}

void RunningApp::SelectDrive(wchar_t letter) {
    const wchar_t prefix[] = {letter, L':', L'\0'};
    SendMessageW(Item(ControlId::Drive1), CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix));
}

void RunningApp::SelectOption(ControlId option) { SendMessageW(Item(option), BM_CLICK, 0, 0); }

void RunningApp::Click(ControlId id) {
    HWND button = Item(id);
    auto done = std::make_shared<std::atomic<bool>>(false);
    lastClickDone_ = done;
    // BM_CLICK across processes returns only when the handler does.
    clicks_.emplace_back([button, done] {
        SendMessageW(button, BM_CLICK, 0, 0);
        *done = true;
    });
}

void RunningApp::PostClick(ControlId id) const { PostMessageW(Item(id), BM_CLICK, 0, 0); }

namespace {
void PressMouseAt(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
}
}  // namespace

void RunningApp::MouseClick(ControlId id) const { PressMouseAt(Item(id)); }

void RunningApp::DoubleClick(ControlId id, std::chrono::milliseconds between) const {
    PressMouseAt(Item(id));
    std::this_thread::sleep_for(between);
    PressMouseAt(Item(id));
}

void RunningApp::DoubleClickReleasedOff(ControlId id) const {
    PressMouseAt(Item(id));
    std::this_thread::sleep_for(150ms);
    RECT rect{};
    GetWindowRect(Item(id), &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT press{};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &press, sizeof(INPUT));
    std::this_thread::sleep_for(50ms);
    // Off the button, to the window's top left corner inside its frame.
    RECT window{};
    GetWindowRect(window_, &window);
    SetCursorPos(window.left + 4, window.bottom - 4);
    std::this_thread::sleep_for(50ms);
    INPUT release{};
    release.type = INPUT_MOUSE;
    release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &release, sizeof(INPUT));
}

void RunningApp::PressSpace(ControlId id) const {
    PostMessageW(Item(id), WM_KEYDOWN, VK_SPACE, 0);
    PostMessageW(Item(id), WM_KEYUP, VK_SPACE, 0);
}

void RunningApp::Focus(ControlId id) const {
    const DWORD self = GetCurrentThreadId(), thread = GetWindowThreadProcessId(window_, nullptr);
    AttachThreadInput(self, thread, TRUE);
    SetFocus(Item(id));
    AttachThreadInput(self, thread, FALSE);
}

std::optional<std::chrono::milliseconds> RunningApp::AnswerTime(std::chrono::milliseconds within) const {
    const auto start = std::chrono::steady_clock::now();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(within.count()), &result))
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

HCURSOR RunningApp::PointerShown() const {
    RECT rect{};
    GetWindowRect(Item(ControlId::Label4), &rect);
    SetCursorPos(rect.left + 5, rect.top + 5);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // The window sets the pointer when the mouse moves over it.
    std::this_thread::sleep_for(300ms);
    // The pointer belongs to the input state, which the attached threads share.
    const DWORD self = GetCurrentThreadId(), app = GetWindowThreadProcessId(window_, nullptr);
    AttachThreadInput(self, app, TRUE);
    const HCURSOR shown = GetCursor();
    AttachThreadInput(self, app, FALSE);
    return shown;
}

bool RunningApp::WaitForClickDone(std::chrono::milliseconds timeout) {
    return WaitFor([this] { return lastClickDone_ && *lastClickDone_; }, timeout);
}

HWND RunningApp::MessageBox() const {
    const auto boxes = WindowsOf(processId_, L"#32770");
    return boxes.empty() ? nullptr : boxes.front();
}

MessageBoxContent ReadMessageBox(const RunningApp& app, HWND box) {
    MessageBoxContent content;
    content.title = app.Text(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        // The program's own box holds its text in a read-only edit, with CR LF line breaks.
        if (std::wstring(name) == L"Edit") {
            std::string text = app.Text(child);
            for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
            content.text = text;
            continue;
        }
        if (std::wstring(name) != L"Static") continue;
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            content.icon = content.icon || (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0);
        } else if (!app.Text(child).empty()) {
            content.text = app.Text(child);
        }
    }
    return content;
}

}  // namespace dxfsxf::test
