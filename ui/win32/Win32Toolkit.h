// The toolkit services on Windows, bound to the one main window.
#pragma once

#include <windows.h>

#include "platform/Toolkit.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/TaskbarButton.h"

namespace dxfsxf::win32 {

class Win32Toolkit : public Toolkit {
public:
    Win32Toolkit(MainWindow& window, HINSTANCE instance) : window_(window), instance_(instance) {}

    bool PreviousInstance() override;
    void ShowPreviousInstance() override;
    void LoadWindow() override;
    std::string OwnDirectory() override;
    TwipSize ScreenSize() override;
    TwipSize WindowSize() override;
    void MoveWindowTo(float left, float top) override;
    short MousePointerShape() override;
    void SetMousePointerShape(short shape) override;
    bool PumpEvents() override;
    void ShowBusyOnTaskbar(bool busy) override;
    std::uint64_t Milliseconds() override;
    void ShowMessage(const std::string& prompt, const std::string& title, MessageIcon icon) override;
    bool AskYesNo(const std::string& prompt, const std::string& title, MessageIcon icon) override;
    bool OpenWithDialog(const std::string& file) override;
    void UnloadWindow() override;
    [[noreturn]] void EndProgram() override;

private:
    unsigned Dpi() const;

    MainWindow& window_;
    HINSTANCE instance_;
    TaskbarButton taskbar_;
};

}  // namespace dxfsxf::win32
