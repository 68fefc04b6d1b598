// Drag areas.
#include "platform/ui/DragArea.h"

#include "platform/World.h"

namespace sl {

// Tracks one press from down to up, with dragging_ deciding which bindings run. pointer_ is
// updated before the bindings are called, so they read the new position.
void DragArea::pointerDown(const Vec2& at) {
    pointer_ = pressedAt_ = at;
    dragging_ = false;
}

void DragArea::pointerDrag(const Vec2& at) {
    if (!dragging_) {
        // Measured from the press point, so slow movement adds up.
        if (glm::length(at - pressedAt_) <= dragThreshold) return;
        dragging_ = true;
        pointer_ = at;
        invokeCalls(onBeginDrag, world().log());
        return;
    }
    if (at == pointer_) return;
    pointer_ = at;
    invokeCalls(onDrag, world().log());
}

void DragArea::pointerUp(const Vec2& at, bool) {
    if (!dragging_) return;
    dragging_ = false;
    pointer_ = at;
    invokeCalls(onEndDrag, world().log());
}

}  // namespace sl
