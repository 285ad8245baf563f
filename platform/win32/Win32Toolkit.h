// The toolkit services on Windows, for the one main window.
#pragma once

#include <windows.h>

#include "platform/Toolkit.h"

namespace dxfsxf::win32 {

// The window property that holds the pointer shape the window shows
// (a MousePointer value); the window answers WM_SETCURSOR from it.
inline constexpr wchar_t kPointerProperty[] = L"dxfsxf.MousePointer";

class Win32Toolkit : public Toolkit {
public:
    explicit Win32Toolkit(HWND window) : window_(window) {}

    bool PreviousInstance() override;
    std::string OwnDirectory() override;
    TwipSize ScreenSize() override;
    TwipSize WindowSize() override;
    void MoveWindowTo(float left, float top) override;
    short MousePointerShape() override;
    void SetMousePointerShape(short shape) override;
    void PumpEvents() override;
    void ShowMessage(const std::string& prompt, const std::string& title, MessageIcon icon) override;
    FileOpenResult OpenReadWrite(const std::string& path) override;
    FileResult RemoveFile(const std::string& path) override;
    void UnloadWindow() override;
    [[noreturn]] void EndProgram() override;

private:
    unsigned Dpi() const;

    HWND window_;
};

// The cursor for a MousePointer value.
HCURSOR CursorForPointer(short shape);

}  // namespace dxfsxf::win32
