// The office's default-associations policy, read as Windows applies it: the
// device management's value (the association file itself, in base64) wins
// over the Group Policy's (the path of the file), which Windows applies on a
// PC joined to a domain only; each file is read with Windows' own XML reader.
#pragma once

#include <string>

#include "platform/OsServices.h"

namespace dxfsxf::win32 {

// Whether this PC is joined to a domain, where Windows applies the Group
// Policy; where that cannot be told, as if it were.
bool JoinedToADomain();
using JoinedFn = bool (*)();

PolicyOn DefaultAppsPolicyFor(const std::string& extension, JoinedFn joined = &JoinedToADomain);

// What an association file says of an extension (UTF-8 or UTF-16 bytes,
// as XmlLite reads them); MaySetIt where it cannot be read as one, or lists
// the extension both as set and as suggested (which one Windows applies is
// not documented).
PolicyOn AssociationIn(const std::string& bytes, const std::string& extension);

}  // namespace dxfsxf::win32
