// Formdxfsxf's window on Win32: built from the control table, laid out by
// the window's DPI in the system's UI font, and seen by the window logic
// only through the Controls interface.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/View.h"
#include "platform/Toolkit.h"
#include "platform/win32/Handles.h"
#include "ui/ControlTable.h"
#include "ui/win32/AccessibleNames.h"

namespace dxfsxf::win32 {

class MainWindow : public Controls {
public:
    using ClickHandler = std::function<void(ControlId)>;
    // Asked when the user closes the window: true lets it close now.
    using CloseHandler = std::function<bool()>;

    MainWindow() = default;
    // Names the controls through these calls instead of oleacc's.
    explicit MainWindow(AccessibleNames::Calls names) : names_(names) {}
    // Creates the window and its controls, not yet shown.
    void Create(HINSTANCE instance);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window_; }
    // From a second copy: lets the running copy's window come to the front and asks it to.
    static void ShowRunningCopy();
    // What the running copy does then; the tests record the calls, since
    // Wine without a window manager shows no foreground.
    struct FrontCalls {
        BOOL(WINAPI* show)(HWND, int) = &ShowWindow;
        BOOL(WINAPI* foreground)(HWND) = &SetForegroundWindow;
    };
    static void BringToFront(HWND window, const FrontCalls& calls);
    void OnClick(ClickHandler handler) { onClick_ = std::move(handler); }
    // The second click of a mouse double-click on a button, which Windows
    // reports as a click too; every other click goes to the click handler.
    void OnDoubleClick(std::function<void()> handler) { onDoubleClick_ = std::move(handler); }
    void OnEscape(std::function<void()> handler) { onEscape_ = std::move(handler); }
    void OnClose(CloseHandler handler) { onClose_ = std::move(handler); }
    // The window becomes active (true) or another window does (false).
    void OnActivate(std::function<void(bool)> handler) { onActivate_ = std::move(handler); }
    void Show(int showCommand);

    // The pointer shape the window shows (a MousePointer value).
    short PointerShape() const { return pointer_; }
    void SetPointerShape(short shape);

    void SetCaption(ControlId id, std::string_view text) override;
    void SetBackColor(ControlId id, Color color) override;
    void SetEnabled(ControlId id, bool enabled) override;
    bool OptionSelected(ControlId option) const override;
    std::optional<char> SelectedDrive() const override;
    void SetDriveFromPath(std::string_view path) override;

private:
    // The window and its procedures (MainWindow.cpp).
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR subclass, DWORD_PTR window);
    void Clicked(HWND control);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The controls (MainWindowControls.cpp).
    void CreateControls(HINSTANCE instance);
    void NameControls();
    void KeepOptionChoice(ControlId option, HWND control);
    // Kept from their creation: under Wine, GetDlgItem asks the server each time.
    HWND Item(ControlId id) const { return items_[static_cast<std::size_t>(id)]; }
    // The layout by DPI (MainWindowLayout.cpp).
    void ApplyDpi(unsigned dpi);
    RECT PixelRect(const ControlRow& row, HDC dc) const;
    int GivenWayAt(int twipsLeft, HDC dc) const;
    static GdiObject<HFONT> CreateUiFont(unsigned dpi);
    // The drive list (MainWindowDrives.cpp).
    void FillDriveList();
    void LabelDrives();
    void NameDrive(char letter, const std::wstring& text);
    // The focus (MainWindowFocus.cpp).
    void MoveFocus(HWND to);
    void GiveFocusBack();
    // The result labels' colors (MainWindowColors.cpp).
    HBRUSH BrushFor(Color color);
    LRESULT ColorStatic(HDC dc, HWND control);
    static bool HighContrastOn();

    HWND window_ = nullptr;
    unsigned dpi_ = USER_DEFAULT_SCREEN_DPI;
    GdiObject<HFONT> font_;
    std::map<ControlId, Color> backColors_;
    std::array<HWND, kControlTable.size()> items_{};             // by ControlId
    std::array<std::wstring, kControlTable.size()> captions_{};  // as last written, by ControlId
    std::vector<char> driveLetters_;                             // of the drive list's entries, in its order
    std::map<COLORREF, GdiObject<HBRUSH>> brushes_;              // kept for the window's life
    ClickHandler onClick_;
    std::function<void()> onDoubleClick_;
    HWND secondClickOn_ = nullptr;  // the button whose press began as a double-click, until its release
    std::function<void()> onEscape_;
    CloseHandler onClose_;
    std::function<void(bool)> onActivate_;
    ControlId chosenOption_ = ControlId::Option1_0;  // the option the user last checked
    HWND focusKept_ = nullptr;                       // the control that last had the keyboard focus
    short pointer_ = static_cast<short>(MousePointer::Default);
    bool highContrast_ = false;  // read again when the user's settings or colours change
    AccessibleNames names_;
};

}  // namespace dxfsxf::win32
