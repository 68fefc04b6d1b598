// Interface rectangles: a widget's rectangle is placed inside its parent's (the nearest
// ancestor with a RectTransform, or the canvas) by anchors (fractions of the parent), an
// anchored position (offset of the pivot from the anchors' reference point) and a size delta
// (added to the anchors' span), around a pivot (fraction of its own size). Units are canvas
// units: pixels of the canvas's reference resolution. The object's local scale (x, y) scales
// the rectangle about its pivot, and with it every widget below (their sizes, offsets and
// text), so animations can pop whole groups in and out.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // origin bottom left
    bool contains(const Vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // The rectangle in the parent's space (canvas units, origin at the parent's bottom left),
    // scaled about the pivot by this object's own scale.
    Rect rectInParent(const Rect& parent) const;
    // The rectangle in canvas units from the canvas's bottom left.
    Rect canvasRect() const;
    // The rectangle in screen pixels from the screen's bottom left.
    Rect screenRect() const;
    // The scale of this rectangle and its ancestors together.
    Vec2 lossyScale() const;
    Canvas* canvas() const;
    // The nearest ancestor's rectangle (the canvas's own when there is none).
    RectTransform* parentRect() const;

    void setSizeWithCurrentAnchors(bool horizontal, float size);

private:
    // Where this rectangle lies before its own and its ancestors' scales (`local`), and the
    // mapping of that space to the canvas: canvas = origin + local * scale.
    struct Frame {
        Rect local;
        Vec2 origin{0, 0};
        Vec2 scale{1, 1};
    };
    Frame frame() const;
    Rect unscaledInParent(const Rect& parent) const;
};

}  // namespace sl
