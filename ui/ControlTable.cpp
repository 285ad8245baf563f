#include "ui/ControlTable.h"

#include <algorithm>

namespace dxfsxf {

const ControlSpec& SpecOf(ControlId id) {
    return *std::find_if(kControlTable.begin(), kControlTable.end(),
                         [id](const ControlSpec& spec) { return spec.id == id; });
}

TwipRect ClientRect(const ControlSpec& spec) {
    TwipRect rect{spec.left, spec.top, spec.width, spec.height};
    if (spec.container) {
        const ControlSpec& frame = SpecOf(*spec.container);
        rect.left += frame.left;
        rect.top += frame.top;
    }
    return rect;
}

std::array<const ControlSpec*, kControlTable.size()> InTabOrder() {
    std::array<const ControlSpec*, kControlTable.size()> order{};
    std::transform(kControlTable.begin(), kControlTable.end(), order.begin(),
                   [](const ControlSpec& spec) { return &spec; });
    std::sort(order.begin(), order.end(),
              [](const ControlSpec* a, const ControlSpec* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

}  // namespace dxfsxf
