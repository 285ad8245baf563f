// The version rule: whether a found program may be registered for a kind of
// file, read from its version text as the window shows it ("3.51.0.0").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/FileKind.h"
#include "app/TargetProgram.h"
#include "platform/OsServices.h"

namespace dxfsxf {

// The number a text of digits and points starts with: digits, optionally one
// point and more digits; 0 when it starts with neither a digit nor ".digit".
double NumberValue(std::string_view text);

// The version text's first four characters read as a number, compared in
// single precision with the first version the program's row allows for the
// kind (3.6.0.0 reads 3.6, 3.100.0.0 reads 3.1); never where the row allows none.
bool VersionAllows(const TargetProgram& target, const FileKind& kind, const std::string& versionText);

// A program's version text as Label1 shows it ("3.51.0.0"); empty without a
// version resource; nothing where the file cannot be read now.
std::optional<std::string> VersionTextOf(OsServices& os, const std::string& program);

}  // namespace dxfsxf
