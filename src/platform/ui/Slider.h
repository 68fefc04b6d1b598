// Sliders: a value between a minimum and a maximum, set by pressing and dragging along the
// slider's rectangle; the fill rectangle's and the handle's anchors follow the value. A change
// calls the bindings (with the value when dynamic) and the listeners.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace sl {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<UiCall> onValueChanged;

    float value() const { return value_; }
    // Sets the value (clamped, rounded for whole numbers); calls the bindings if it changed.
    void setValue(float v);
    // Sets it without calling anything.
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void addListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }

    void onCreate() override;
    void pointerDown(const Vec2& at) override;
    void pointerDrag(const Vec2& at) override;

    float initialValue = 0;  // the value content starts with

private:
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(const Vec2& at);
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace sl
