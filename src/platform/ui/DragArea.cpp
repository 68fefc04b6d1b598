// Drag areas.
#include "platform/ui/DragArea.h"

#include "platform/World.h"

namespace sl {

void DragArea::pointerDown(const Vec2& at) {
    pointer_ = at;
    invokeCalls(onBeginDrag, world().log());
}

void DragArea::pointerDrag(const Vec2& at) {
    pointer_ = at;
    invokeCalls(onDrag, world().log());
}

void DragArea::pointerUp(const Vec2& at, bool) {
    pointer_ = at;
    invokeCalls(onEndDrag, world().log());
}

}  // namespace sl
