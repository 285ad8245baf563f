// The CAD programs the tool searches for, one per Option1 button (View.h),
// in the order of the buttons' index; the first is selected at start.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/FileKind.h"
#include "app/OnePer.h"

namespace dxfsxf {

// Per kind of kFileKinds, in its order: the first file version a found
// program may be registered for, compared in single precision as the
// version text's number value is (0: any, also none read); none: never.
using RegistersFrom = OnePer<std::optional<float>, kFileKinds.size()>;

struct TargetProgram {
    std::string_view caption;  // of its option button
    std::string_view executable;
    RegistersFrom registersFrom;
};

inline constexpr std::array<TargetProgram, 2> kTargetPrograms{{
    //                       DXF   SFC
    {"verdal", "verdal.exe", {0.0f, 3.51f}},
    {"QUINOR", "QUINOR.exe", {0.0f, std::nullopt}},
}};

}  // namespace dxfsxf
