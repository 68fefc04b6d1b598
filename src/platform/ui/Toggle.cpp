// Toggle state.
#include "platform/ui/Toggle.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

// Keeps an on/off state and shows it by switching the check graphic's whole object. A release
// inside flips it through setIsOn, which notifies bindings, then listeners; onCreate and
// setIsOnWithoutNotify stay silent.
void Toggle::onCreate() {
    Selectable::onCreate();
    isOn_ = initialIsOn;
    updateVisuals();
}

void Toggle::updateVisuals() {
    if (Graphic* g = graphic.get()) g->gameObject().setActive(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    updateVisuals();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    updateVisuals();
    invokeCalls(onValueChanged, world().log(), on ? 1.0f : 0.0f);
    const auto fs = listeners_;
    for (const auto& f : fs)
        f(on);
}

void Toggle::pointerUp(const Vec2&, bool inside) {
    if (inside && interactable) setIsOn(!isOn_);
}

}  // namespace sl
