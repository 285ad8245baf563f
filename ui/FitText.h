// Fits a result label's text into its box: wrapped onto the box's lines by
// characters and, when still too long, with its middle elided so that the
// end of a path (the file name) stays visible.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dxfsxf {

using TextWidth = std::function<int(std::wstring_view)>;

inline constexpr wchar_t kEllipsis = L'\u2026';

// The text's lines, each as much as fits and at least one cluster; no more than mostLines of them.
std::vector<std::wstring> WrapText(std::wstring_view text, int maxWidth, const TextWidth& width,
                                   std::size_t mostLines = static_cast<std::size_t>(-1));

std::vector<std::wstring> FitText(std::wstring_view text, int maxWidth, int maxLines, const TextWidth& width);

}  // namespace dxfsxf
