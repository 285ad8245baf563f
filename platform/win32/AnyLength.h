// The one form of a path that Windows takes at any length, without the
// machine's LongPathsEnabled or a manifest that declares longPathAware.
#pragma once

#include <string>
#include <string_view>

namespace dxfsxf::win32 {

// As it is below MAX_PATH - 12 (the shortest limit of a path call,
// CreateDirectoryW's); else made full as the plain form would be
// (GetFullPathNameW: "." and ".." and "/" resolved) and given the prefix
// "\\?\", or "\\?\UNC\" for a share. Every path call of the program and of
// its tests takes its path through it (tools/check-path-calls.py).
std::wstring AtAnyLength(std::wstring_view path);

}  // namespace dxfsxf::win32
