// The office's default-associations policy, read as Windows applies it: the
// device management's value (the association file itself, in base64) wins
// over the Group Policy's (the path of the file), which Windows applies on a
// PC joined to a domain only; each file is read with Windows' own XML reader.
#pragma once

#include <string>

#include "platform/OsServices.h"

namespace dxfsxf::win32 {

PolicyOn DefaultAppsPolicyFor(const std::string& extension);

// What an association file says of an extension (UTF-8 or UTF-16 bytes,
// as XmlLite reads them); MaySetIt where it cannot be read as one.
PolicyOn AssociationIn(const std::string& bytes, const std::string& extension);

}  // namespace dxfsxf::win32
