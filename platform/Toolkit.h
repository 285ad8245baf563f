// Services of the window toolkit and its run time. Lengths are in twips.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace dxfsxf {

// An error the window logic does not handle: the run time shows it in a
// message box and ends the program.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TwipSize {
    float width = 0;
    float height = 0;
};

enum class MousePointer : short { Default = 0, Hourglass = 11 };

enum class MessageIcon { None, Warning };

// A file the program created and holds open: the system removes it when it
// is closed, also when the program dies first.
class HeldFile {
public:
    virtual ~HeldFile() = default;
};

struct ProbeFile {
    bool ok = false;
    // Null when a file of that name was there before: it is the user's and stays.
    std::unique_ptr<HeldFile> held;
    std::string error;    // the system's text when !ok
    bool folder = false;  // !ok because a folder bears the name
};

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
    virtual bool PumpEvents() = 0;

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

    // Creates an empty file that others may read, write and delete while it
    // is held, and that goes when it is let go; a file that is there already
    // is left as it is. A folder of that name fails it.
    virtual ProbeFile CreateProbeFile(const std::string& path) = 0;

    virtual void UnloadWindow() = 0;
    // Ends the program at once; no further handler runs.
    virtual void EndProgram() = 0;
};

}  // namespace dxfsxf
