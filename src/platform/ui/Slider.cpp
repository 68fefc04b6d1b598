// Slider values and dragging.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/World.h"

namespace sl {

// Holds a slider's value and mirrors it in the anchors of the fill and the handle. A pointer
// position becomes a fraction of the screen rectangle, then a value for setValue, which redraws
// and notifies only on a change. The starting value is applied in onCreate without notifying.
float Slider::clampValue(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = static_cast<float>(roundHalfEven(v));
    return v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits still work: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    const float nv = clampValue(v);
    // Compared after clamping, so dragging on past an end does not notify again. The visuals are
    // still refreshed, since the public limits or direction may have changed.
    if (nv == value_) {
        updateVisuals();
        return;
    }
    value_ = nv;
    updateVisuals();
    invokeCalls(onValueChanged, world().log(), value_);
    // Loops over a copy, so a listener may add another.
    const auto fs = listeners_;
    for (const auto& f : fs)
        f(value_);
}

void Slider::onCreate() {
    Selectable::onCreate();
    value_ = clampValue(initialValue);
    updateVisuals();
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        // Only the sliding axis is touched. At n = 0.25 a reversed fill spans 0.75 to 1, with the
        // handle at 0.75.
        f->anchorMin[axis] = reverse ? 1 - n : 0;
        f->anchorMax[axis] = reverse ? 1 : n;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin[axis] = h->anchorMax[axis] = reverse ? 1 - n : n;
    }
}

void Slider::setFromPointer(const Vec2& at) {
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt || !interactable) return;
    const Rect r = rt->screenRect();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float f = vertical ? (r.height > 0 ? (at.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (at.x - r.x) / r.width : 0);
    f = std::clamp(f, 0.0f, 1.0f);
    if (reverse) f = 1 - f;
    setValue(minValue + (maxValue - minValue) * f);
}

void Slider::pointerDown(const Vec2& at) {
    setFromPointer(at);
}
void Slider::pointerDrag(const Vec2& at) {
    setFromPointer(at);
}

}  // namespace sl
