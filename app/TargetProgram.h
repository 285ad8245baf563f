// The CAD programs the tool searches for, one per Option1 button, in the
// order of the buttons' index; the first is selected at start.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/FileKind.h"
#include "platform/Controls.h"

namespace dxfsxf {

// Per kind of kFileKinds, in its order: the first file version a found
// program may be registered for, compared in single precision as the
// version text's number value is (0: any, also none read); none: never.
// One entry for every kind, or the table does not compile.
class RegistersFrom {
public:
    template <typename... From>
    requires(sizeof...(From) == kFileKinds.size()) constexpr RegistersFrom(From... from)
        : from_{std::optional<float>(from)...} {}
    constexpr const std::optional<float>& operator[](std::size_t kind) const { return from_[kind]; }

private:
    std::array<std::optional<float>, kFileKinds.size()> from_;
};

struct TargetProgram {
    ControlId optionButton;    // Option1 of its index
    std::string_view caption;  // of its option button
    std::string_view executable;
    RegistersFrom registersFrom;
};

inline constexpr std::array<TargetProgram, 2> kTargetPrograms{{
    //                                              DXF   SFC
    {ControlId::Option1_0, "verdal", "verdal.exe", {0.0f, 3.51f}},
    {ControlId::Option1_1, "QUINOR", "QUINOR.exe", {0.0f, std::nullopt}},
}};

}  // namespace dxfsxf
