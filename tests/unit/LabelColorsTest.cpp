// Result labels in high contrast take the user's colours, never fixed grey and white.
#include <gtest/gtest.h>

#include "ui/LabelColors.h"

namespace dxfsxf {
namespace {

// Runs PaintOf on white and grey, with high contrast off and on, and checks which kind of colour
// comes back. With it off the paint carries the shown colour itself; with it on, white must give
// the window pair and grey the button pair.
TEST(LabelColors, HighContrastTakesTheSystemsColors) {
    const Color grey{192, 192, 192}, white{255, 255, 255};
    const struct {
        const char* name;
        Color shown;
        bool highContrast;
        bool system;
        SystemColor back, text;
    } cases[] = {
        {"white, normal", white, false, false, {}, {}},
        {"grey, normal", grey, false, false, {}, {}},
        {"white, high contrast", white, true, true, SystemColor::Window, SystemColor::WindowText},
        {"grey, high contrast", grey, true, true, SystemColor::ButtonFace, SystemColor::ButtonText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelPaint paint = PaintOf(c.shown, c.highContrast);
        EXPECT_EQ(paint.system, c.system);
        // The normal rows leave back and text at their defaults, so the system pair is not
        // compared for them.
        if (!c.system) {
            EXPECT_EQ(paint.back, c.shown) << "normal mode changes nothing";
            continue;
        }
        EXPECT_EQ(paint.systemBack, c.back);
        EXPECT_EQ(paint.systemText, c.text);
    }
}

}  // namespace
}  // namespace dxfsxf
