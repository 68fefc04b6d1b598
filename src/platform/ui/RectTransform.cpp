// Interface rectangle layout.
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace sl {

Rect RectTransform::rectInParent(const Rect& p) const {
    const float ax0 = p.width * anchorMin.x, ax1 = p.width * anchorMax.x;
    const float ay0 = p.height * anchorMin.y, ay1 = p.height * anchorMax.y;
    const float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
    // The pivot sits at the anchors' reference point (blended by the pivot) plus the offset.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    const Vec3 s = gameObject().transform().localScale();
    const float sw = w * s.x, sh = h * s.y;
    return {p.x + px - sw * pivot.x, p.y + py - sh * pivot.y, sw, sh};
}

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
    // A canvas object's own rectangle is the whole canvas.
    if (Canvas* c = gameObject().getComponent<Canvas>()) return c->canvasRect();
    const RectTransform* parent = parentRect();
    Rect p;
    if (parent)
        p = parent->canvasRect();
    else if (Canvas* c = canvas())
        p = c->canvasRect();
    return rectInParent(p);
}

Rect RectTransform::screenRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    const float k = c ? c->scaleFactor() : 1.0f;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

void RectTransform::setSizeWithCurrentAnchors(bool horizontal, float size) {
    const RectTransform* parent = parentRect();
    Rect p;
    if (parent)
        p = parent->canvasRect();
    else if (Canvas* c = canvas())
        p = c->canvasRect();
    if (horizontal)
        sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
}

}  // namespace sl
