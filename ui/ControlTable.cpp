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

std::optional<int> RightLimit(const ControlSpec& spec) {
    const TwipRect own = ClientRect(spec);
    std::optional<int> limit;
    for (const ControlSpec& other : kControlTable) {
        if (other.id == spec.id || other.container != spec.container || other.kind == ControlKind::Frame) continue;
        const TwipRect rect = ClientRect(other);
        // Only a control that crosses this one's middle line shares its row.
        const int middle = own.top + own.height / 2;
        const bool sameRow = rect.top <= middle && middle < rect.top + rect.height;
        if (sameRow && rect.left > own.left && (!limit || rect.left < *limit)) limit = rect.left;
    }
    return limit;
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
