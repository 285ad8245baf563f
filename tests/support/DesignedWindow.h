// The window as designed, written out here and never read from the
// program's own control table, so that a wrong row there fails the tests.
#pragma once

#include <optional>

#include "app/View.h"

namespace dxfsxf::test {

struct DesignedControl {
    ControlId id;
    const char* name;
    std::optional<ControlId> container;  // none: the window
    int left, top, width, height;        // twips, relative to the container
    const char* caption;
    int tabIndex;
    enum Kind { Frame, Option, Label, ResultLabel, DriveList, Button } kind;
};

inline constexpr int kDesignedClientWidth = 4005;
inline constexpr int kDesignedClientHeight = 4200;

inline constexpr DesignedControl kDesigned[] = {
    {ControlId::Frame1, "Frame1", std::nullopt, 0, 0, 3975, 1695, "verdal・QUINORを検索", 1, DesignedControl::Frame},
    {ControlId::Option1_0, "Option1(0)", ControlId::Frame1, 360, 240, 1215, 255, "verdal", 14, DesignedControl::Option},
    {ControlId::Option1_1, "Option1(1)", ControlId::Frame1, 1320, 240, 1215, 255, "QUINOR", 15,
     DesignedControl::Option},
    {ControlId::Label5, "Label5", ControlId::Frame1, 360, 600, 1305, 180, "検索対象ドライブ", 2,
     DesignedControl::Label},
    {ControlId::Drive1, "Drive1", ControlId::Frame1, 1800, 480, 2055, 300, "", 3, DesignedControl::DriveList},
    {ControlId::Command1, "Command1", ControlId::Frame1, 120, 840, 735, 495, "検索", 4, DesignedControl::Button},
    {ControlId::Label4, "Label4", ControlId::Frame1, 960, 840, 2895, 495, "", 5, DesignedControl::ResultLabel},
    {ControlId::Label2, "Label2", ControlId::Frame1, 2400, 1380, 270, 180, "Ver", 6, DesignedControl::Label},
    {ControlId::Label1, "Label1", ControlId::Frame1, 2760, 1320, 1095, 255, "", 7, DesignedControl::ResultLabel},
    {ControlId::Frame2, "Frame2", std::nullopt, 0, 1800, 3975, 855, "DXFファイルの関連付け", 8, DesignedControl::Frame},
    {ControlId::Command2, "Command2", ControlId::Frame2, 120, 240, 735, 495, "実行", 9, DesignedControl::Button},
    {ControlId::Label6, "Label6", ControlId::Frame2, 960, 240, 2895, 495, "", 10, DesignedControl::ResultLabel},
    {ControlId::Frame3, "Frame3", std::nullopt, 0, 2760, 3975, 855, "SXF(SFC)ファイルの関連付け", 11,
     DesignedControl::Frame},
    {ControlId::Command3, "Command3", ControlId::Frame3, 120, 240, 735, 495, "実行", 12, DesignedControl::Button},
    {ControlId::Label7, "Label7", ControlId::Frame3, 960, 240, 2895, 495, "", 13, DesignedControl::ResultLabel},
    {ControlId::Command4, "Command4", std::nullopt, 1080, 3720, 1815, 375, "終了", 0, DesignedControl::Button},
};

inline const DesignedControl& Designed(ControlId id) {
    for (const DesignedControl& control : kDesigned)
        if (control.id == id) return control;
    return kDesigned[0];
}

struct DesignedRect {
    int left, top, right, bottom;  // client twips
};

// Where the control lies in the window's client area, in twips.
inline DesignedRect DesignedClientRect(const DesignedControl& control) {
    int left = control.left, top = control.top;
    if (control.container) {
        left += Designed(*control.container).left;
        top += Designed(*control.container).top;
    }
    return {left, top, left + control.width, top + control.height};
}

}  // namespace dxfsxf::test
