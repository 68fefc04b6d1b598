// Control states.
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"

namespace sl {

// Picks one tint by fixed priority, disabled over pressed over hovered, and falls back to the
// object's own Graphic as target.
Color Selectable::stateColor() const {
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Selectable::onCreate() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

}  // namespace sl
