// The colours a result label is painted in: its own grey and white, or, in
// Windows' high-contrast mode, the user's system colours in their place.
#pragma once

#include "app/View.h"

namespace dxfsxf {

enum class SystemColor { Window, WindowText, ButtonFace, ButtonText };

struct LabelPaint {
    bool system = false;  // the system colours below, else back and the window text
    Color back;
    SystemColor systemBack = SystemColor::Window;
    SystemColor systemText = SystemColor::WindowText;
};

// White marks the result of the user's last action: the window's colours;
// grey the rest: the button face's.
inline LabelPaint PaintOf(Color shown, bool highContrast) {
    if (!highContrast) return {false, shown};
    if (shown == kWhite) return {true, shown, SystemColor::Window, SystemColor::WindowText};
    return {true, shown, SystemColor::ButtonFace, SystemColor::ButtonText};
}

}  // namespace dxfsxf
