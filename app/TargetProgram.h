// The CAD programs the tool searches for, one per Option1 button.
#pragma once

#include <array>
#include <string_view>

namespace dxfsxf {

struct TargetProgram {
    int optionIndex;
    std::string_view caption;
    std::string_view executable;
    bool mayEnableSfc;  // from kSfcVersionThreshold on
};

inline constexpr std::array<TargetProgram, 2> kTargetPrograms{{
    {0, "verdal", "verdal.exe", true},
    {1, "QUINOR", "QUINOR.exe", false},
}};

// Compared in single precision, as the version text's number value is.
inline constexpr float kSfcVersionThreshold = 3.51f;

}  // namespace dxfsxf
