// Button clicks.
#include "platform/ui/Button.h"

#include "platform/World.h"

namespace sl {

// Runs the bindings, then the listeners, when released inside.
void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    invokeCalls(onClick, world().log());
    // Copied so that a listener may call addListener() without disturbing the loop.
    const auto fs = listeners_;
    for (const auto& f : fs)
        f();
}

void Button::pointerUp(const Vec2&, bool inside) {
    if (inside) click();
}

}  // namespace sl
