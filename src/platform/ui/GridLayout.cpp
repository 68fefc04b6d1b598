// Grid layout of interface children.
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sl {

// Overwrites the anchors, pivot, size and position of each active child that has a RectTransform;
// others take no cell. With width 500, three columns, 100-unit cells and 10-unit gaps, the grid is
// 320 wide and starts at 90, so index 4 (row 1, column 1) is centred at (250, -160).
void GridLayout::apply() {
    const RectTransform* own = getComponent<RectTransform>();
    if (!own) return;
    const int cols = std::max(columns, 1);
    // The width before any scale above: cells keep their size in the rectangle's own units.
    const float width = own->canvasRect().width / std::max(own->lossyScale().x, 1e-6f);
    const float total =
        static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    const float left = (width - total) * 0.5f;
    int index = 0;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        RectTransform* r = child->getComponent<RectTransform>();
        if (!r) continue;
        const int row = index / cols, col = index % cols;
        ++index;
        // Anchored to the parent's top left corner, which is why rows further down get negative y.
        r->anchorMin = r->anchorMax = Vec2(0, 1);
        r->pivot = Vec2(0.5f, 0.5f);
        r->sizeDelta = cellSize;
        r->anchoredPosition = Vec2(
            left + (static_cast<float>(col) + 0.5f) * cellSize.x +
                static_cast<float>(col) * spacing.x,
            -((static_cast<float>(row) + 0.5f) * cellSize.y + static_cast<float>(row) * spacing.y));
    }
}

}  // namespace sl
