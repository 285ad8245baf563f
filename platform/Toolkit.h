// The window toolkit and its run time: what needs, shows or waits on the
// window and its user (what needs no window is in OsServices.h). Lengths are
// in twips.
#pragma once

#include <cstdint>
#include <string>

namespace dxfsxf {

struct TwipSize {
    float width = 0;
    float height = 0;
};

enum class MousePointer : short { Default = 0, Hourglass = 11 };

enum class MessageIcon { None, Warning };

class Toolkit {
public:
    virtual ~Toolkit() = default;

    virtual bool PreviousInstance() = 0;
    // Brings the running copy's window to the front, restored if minimised.
    virtual void ShowPreviousInstance() = 0;
    // Creates the main window and its controls, not yet shown.
    virtual void LoadWindow() = 0;
    virtual std::string OwnDirectory() = 0;

    virtual TwipSize ScreenSize() = 0;
    virtual TwipSize WindowSize() = 0;  // outer size of the main window
    virtual void MoveWindowTo(float left, float top) = 0;

    virtual short MousePointerShape() = 0;
    virtual void SetMousePointerShape(short shape) = 0;

    // Handles the pending window messages once, then returns; false when
    // the main window is gone or the program was asked to quit.
    [[nodiscard]] virtual bool PumpEvents() = 0;

    // The window's taskbar button shows progress with no end known, or none;
    // nothing fails where there is no taskbar.
    virtual void ShowBusyOnTaskbar(bool busy) = 0;

    // A clock of milliseconds, for pacing what a long handler shows.
    virtual std::uint64_t Milliseconds() = 0;

    // Modal box with one OK button.
    virtual void ShowMessage(const std::string& prompt, const std::string& title,
                             MessageIcon icon = MessageIcon::None) = 0;
    // Modal box with はい and いいえ; true for はい.
    virtual bool AskYesNo(const std::string& prompt, const std::string& title, MessageIcon icon) = 0;

    // Windows' Open-with dialog for a file, over the active window and
    // allowed to register the choice for its extension; returns when it
    // closes, false when it cannot show.
    [[nodiscard]] virtual bool OpenWithDialog(const std::string& file) = 0;

    virtual void UnloadWindow() = 0;
    // Ends the program at once; no further handler runs.
    virtual void EndProgram() = 0;
};

}  // namespace dxfsxf
