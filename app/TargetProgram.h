// The CAD programs the tool searches for, one per Option1 button.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace dxfsxf {

struct TargetProgram {
    int optionIndex;
    std::string_view caption;  // of its option button
    std::string_view executable;
    // The first file version that may be registered for SFC files, compared
    // in single precision as the version text's number value is; none: never.
    std::optional<float> sfcFromVersion;
};

inline constexpr std::array<TargetProgram, 2> kTargetPrograms{{
    {0, "verdal", "verdal.exe", 3.51f},
    {1, "QUINOR", "QUINOR.exe", std::nullopt},
}};

}  // namespace dxfsxf
