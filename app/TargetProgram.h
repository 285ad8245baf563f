// The CAD programs the tool searches for, one per Option1 button, in the
// order of the buttons' index; the first is selected at start.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/Controls.h"

namespace dxfsxf {

struct TargetProgram {
    ControlId optionButton;    // Option1 of its index
    std::string_view caption;  // of its option button
    std::string_view executable;
    // The first file version that may be registered for SFC files, compared
    // in single precision as the version text's number value is; none: never.
    std::optional<float> sfcFromVersion;
};

inline constexpr std::array<TargetProgram, 2> kTargetPrograms{{
    {ControlId::Option1_0, "verdal", "verdal.exe", 3.51f},
    {ControlId::Option1_1, "QUINOR", "QUINOR.exe", std::nullopt},
}};

}  // namespace dxfsxf
