// The probe's file operations on Windows; they need no window.
#pragma once

#include <string>

#include "platform/OsServices.h"

namespace dxfsxf::win32 {

// Created new and deleted on close, so the system removes it even when the
// program dies; a file that bore the name before is never opened with that flag.
ProbeFile CreateProbeFile(const std::string& path);

}  // namespace dxfsxf::win32
