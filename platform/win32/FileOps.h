// The probe's file operations on Windows; they need no window.
#pragma once

#include <string>

#include "platform/Toolkit.h"

namespace dxfsxf::win32 {

// Opens for reading and writing, creating the file empty when missing, and closes it.
FileOpenResult OpenReadWrite(const std::string& path);
FileResult RemoveFile(const std::string& path);

}  // namespace dxfsxf::win32
