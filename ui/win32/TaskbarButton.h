// The window's taskbar button, for progress with no end known.
#pragma once

#include <windows.h>
#include <shobjidl.h>

namespace dxfsxf::win32 {

class TaskbarButton {
public:
    TaskbarButton() = default;
    ~TaskbarButton();
    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // Nothing fails where there is no taskbar (under Wine, or before Explorer starts).
    void ShowBusy(HWND window, bool busy);

private:
    ITaskbarList3* list_ = nullptr;
    bool tried_ = false;
};

}  // namespace dxfsxf::win32
