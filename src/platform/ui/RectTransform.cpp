// Interface rectangle layout.
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace sl {

// Resolves anchored rectangles into canvas units and then screen pixels. frame() recurses up the
// parent rectangles, pairing an unscaled local rectangle with the accumulated scale and origin;
// canvasRect() applies these, and screenRect() adds the canvas's scale factor. Nothing is cached,
// so each call sees current values. In a parent 400 wide at x 0, anchors 0 to 1, sizeDelta -20 and
// a centred pivot give a width of 380 at x 10.
Rect RectTransform::unscaledInParent(const Rect& p) const {
    const float ax0 = p.width * anchorMin.x, ax1 = p.width * anchorMax.x;
    const float ay0 = p.height * anchorMin.y, ay1 = p.height * anchorMax.y;
    const float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
    // The pivot sits at the anchors' reference point (blended by the pivot) plus the offset.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {p.x + px - w * pivot.x, p.y + py - h * pivot.y, w, h};
}

// Applies only this object's own scale, about the pivot, which therefore stays in place.
Rect RectTransform::rectInParent(const Rect& p) const {
    const Rect r = unscaledInParent(p);
    const Vec3 s = gameObject().transform().localScale();
    const float pivotX = r.x + r.width * pivot.x, pivotY = r.y + r.height * pivot.y;
    return {pivotX - r.width * s.x * pivot.x, pivotY - r.height * s.y * pivot.y, r.width * s.x,
            r.height * s.y};
}

RectTransform::Frame RectTransform::frame() const {
    Frame parent;
    if (const RectTransform* up = parentRect())
        parent = up->frame();
    else if (Canvas* c = canvas())
        parent.local = c->canvasRect();
    Frame f;
    // A canvas object's own rectangle is the whole canvas.
    if (Canvas* c = gameObject().getComponent<Canvas>()) {
        f.local = c->canvasRect();
        return f;
    }
    // Laid out in the parent's unscaled units; scale enters only through f.scale and f.origin, so
    // it is not applied twice.
    f.local = unscaledInParent(parent.local);
    // Scaling about the pivot: local q maps to pivot + (q - pivot) * s in the parent's space.
    const Vec3 s = gameObject().transform().localScale();
    const Vec2 pivotPoint(f.local.x + f.local.width * pivot.x,
                          f.local.y + f.local.height * pivot.y);
    const Vec2 own(s.x, s.y);
    f.scale = parent.scale * own;
    // Keeps the pivot fixed: a rectangle from 100 to 300 with its pivot at 200 and scale 2, under
    // an unscaled parent at origin 0, gets origin -200 and spans 0 to 400.
    f.origin = parent.origin + (pivotPoint - pivotPoint * own) * parent.scale;
    return f;
}

Vec2 RectTransform::lossyScale() const {
    return frame().scale;
}

// Ancestors without a RectTransform are passed over, so their local scale plays no part in
// frame().
RectTransform* RectTransform::parentRect() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* r = o->getComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>(true);
}

Rect RectTransform::canvasRect() const {
    const Frame f = frame();
    return {f.origin.x + f.local.x * f.scale.x, f.origin.y + f.local.y * f.scale.y,
            f.local.width * f.scale.x, f.local.height * f.scale.y};
}

Rect RectTransform::screenRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    const float k = c ? c->scaleFactor() : 1.0f;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

// Inverts the size formula of unscaledInParent(): for 300 units in a parent 400 wide with anchors
// 0.25 and 0.75, sizeDelta.x becomes 100. Position and anchors are left alone.
void RectTransform::setSizeWithCurrentAnchors(bool horizontal, float size) {
    const RectTransform* parent = parentRect();
    Rect p;
    if (parent)
        p = parent->frame().local;
    else if (Canvas* c = canvas())
        p = c->canvasRect();
    if (horizontal)
        sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
}

}  // namespace sl
