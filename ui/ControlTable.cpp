#include "ui/ControlTable.h"

#include <algorithm>

namespace dxfsxf {

const ControlRow& RowOf(ControlId id) {
    return *std::find_if(kControlTable.begin(), kControlTable.end(),
                         [id](const ControlRow& row) { return row.id == id; });
}

TwipRect ClientRect(const ControlRow& row) {
    TwipRect rect{row.left, row.top, row.width, row.height};
    if (row.container) {
        const ControlRow& frame = RowOf(*row.container);
        rect.left += frame.left;
        rect.top += frame.top;
    }
    return rect;
}

std::optional<int> RightLimit(const ControlRow& row) {
    const TwipRect own = ClientRect(row);
    std::optional<int> limit;
    for (const ControlRow& other : kControlTable) {
        if (other.id == row.id || other.container != row.container || other.kind == ControlKind::Frame) continue;
        const TwipRect rect = ClientRect(other);
        // Only a control that crosses this one's middle line shares its line.
        const int middle = own.top + own.height / 2;
        const bool sameLine = rect.top <= middle && middle < rect.top + rect.height;
        if (sameLine && rect.left > own.left && (!limit || rect.left < *limit)) limit = rect.left;
    }
    return limit;
}

std::string AccessibleName(const ControlRow& row) {
    if (row.kind != ControlKind::Button || !row.container) return {};
    const bool shared = std::any_of(kControlTable.begin(), kControlTable.end(), [&](const ControlRow& other) {
        return other.id != row.id && other.kind == ControlKind::Button && other.caption == row.caption;
    });
    if (!shared) return {};
    return std::string(row.caption) + "（" + std::string(RowOf(*row.container).caption) + "）";
}

std::array<const ControlRow*, kControlTable.size()> InTabOrder() {
    std::array<const ControlRow*, kControlTable.size()> order{};
    std::transform(kControlTable.begin(), kControlTable.end(), order.begin(),
                   [](const ControlRow& row) { return &row; });
    std::sort(order.begin(), order.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

}  // namespace dxfsxf
