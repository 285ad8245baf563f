// What the files of MainWindow share: the window's messages and style, and
// the helpers more than one of its jobs needs. Only they include it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app/View.h"

namespace dxfsxf::win32::main_window {

inline constexpr wchar_t kWindowClass[] = L"dxfsxf.Formdxfsxf";
// Sent by a second copy: the running copy comes to the front.
inline constexpr wchar_t kShowYourselfMessage[] = L"dxfsxf.ShowYourself";
inline constexpr UINT kShowYourselfTimeoutMilliseconds = 2000;
// Posted once the window shows: the names load COM and oleacc, which the first sight of the window need not wait for.
inline constexpr UINT kNameControlsMessage = WM_APP + 1;
// Posted once the window shows: a drive's label may take a while to read.
inline constexpr UINT kLabelDrivesMessage = WM_APP + 2;
// Posted by a drive's worker with its letter and its named entry (a std::wstring the window takes).
inline constexpr UINT kDriveNamedMessage = WM_APP + 3;
inline constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The control a child window is, by its dialog item id.
std::optional<ControlId> ControlOf(HWND control);
// What could not be made, and the system's reason, for the box that ends the program.
std::string CreationFailed(const char* call, const wchar_t* windowClass);
// The window's frame around the design's client area at a DPI.
RECT OuterRect(unsigned dpi);
HCURSOR CursorForPointer(short shape);

}  // namespace dxfsxf::win32::main_window
