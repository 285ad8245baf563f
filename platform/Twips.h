// The window's sizes are kept in twips (1/1440 inch) and turned into pixels
// here alone, by the DPI of the window they are for.
#pragma once

#include <cmath>

namespace dxfsxf {

inline constexpr int kTwipsPerInch = 1440;

inline int TwipsToPixels(double twips, unsigned dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

inline float PixelsToTwips(int pixels, unsigned dpi) {
    return static_cast<float>(pixels) * kTwipsPerInch / static_cast<float>(dpi);
}

}  // namespace dxfsxf
