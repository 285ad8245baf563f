// The two kinds of drawing file the tool probes and registers.
#pragma once

#include <array>
#include <string_view>

namespace dxfsxf {

struct FileKind {
    std::string_view name;  // as the messages call the kind
    std::string_view extensionKey;
    std::string_view progId;
    std::string_view openCommandKey;
    std::string_view probeFileName;  // appended to the Windows directory
};

inline constexpr FileKind kDxfKind{"DXF", ".dxf", "DXFfile", "DXFfile\\shell\\open\\command", "\\DXFDUMTEST.DXF"};
inline constexpr FileKind kSfcKind{"SFC", ".sfc", "SXFfile", "SXFfile\\shell\\open\\command", "\\DXFDUMTEST.SFC"};

inline constexpr std::array<FileKind, 2> kFileKinds{kDxfKind, kSfcKind};

// The kind's row in kFileKinds, where values kept per kind are.
constexpr std::size_t IndexOf(const FileKind& kind) {
    std::size_t row = 0;
    while (row < kFileKinds.size() && kFileKinds[row].extensionKey != kind.extensionKey) ++row;
    return row;
}

}  // namespace dxfsxf
