// Lays out the active children of a rectangle in a grid: cells of one size, a gap between them,
// a number of columns, rows from the top, the whole grid centred across the rectangle. Children
// are placed after every frame's updates, so that children made or shown this frame are drawn
// in place.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class GridLayout : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 1;

    void apply();
    void onFirstFrame() override { apply(); }
    void onLateFrame() override { apply(); }
};

}  // namespace sl
