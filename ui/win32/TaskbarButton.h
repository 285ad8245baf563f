// The window's taskbar button, for progress with no end known.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <optional>

#include "platform/win32/Handles.h"

namespace dxfsxf::win32 {

class TaskbarButton {
public:
    // What the button is told; the tests read it at this seam, since Wine draws no taskbar.
    using SetState = void (*)(HWND window, TBPFLAG state);
    explicit TaskbarButton(SetState setState = nullptr) : setState_(setState) {}
    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // Nothing fails where there is no taskbar (under Wine, or before Explorer starts).
    void ShowBusy(HWND window, bool busy);

private:
    SetState setState_;
    std::optional<ComScope> com_;  // made at the first search, before the list, which goes first
    ComPtr<ITaskbarList3> list_;
};

}  // namespace dxfsxf::win32
