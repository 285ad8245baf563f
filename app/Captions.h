// The captions the window logic changes while it runs; the control table
// starts the controls with them.
#pragma once

#include <string_view>

namespace dxfsxf {

inline constexpr std::string_view kSearchCaption = "検索";
inline constexpr std::string_view kCancelCaption = "中止";  // Command1 while a search runs

}  // namespace dxfsxf
