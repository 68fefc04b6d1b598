// Controls that take the pointer (mouse or touch): an interactable flag and the colour tint
// of their target graphic in each state (normal, highlighted under the mouse, pressed,
// disabled). The interface system routes presses, drags and releases to them.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ui/Graphic.h"

namespace sl {

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    // The tint of the target graphic now.
    Color stateColor() const;

    // Pointer events from the interface system, in screen pixels.
    virtual void pointerDown(const Vec2& /*at*/) {}
    virtual void pointerDrag(const Vec2& /*at*/) {}
    // `inside` tells whether the release is over this control.
    virtual void pointerUp(const Vec2& /*at*/, bool /*inside*/) {}

    void onCreate() override;

private:
    friend class UiSystem;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace sl
