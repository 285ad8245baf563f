// The probe file on Windows: made, held and gone with its hold; it needs no window.
#pragma once

#include <string>

#include "platform/OsServices.h"

namespace dxfsxf::win32 {

// Created new and deleted on close, so the system removes it even when the
// program dies; a file that bore the name before is never opened with that flag.
ProbeCreation CreateProbeFile(const std::string& path);

}  // namespace dxfsxf::win32
