// A control that reports drags: once a press on it has moved more than `dragThreshold` pixels a
// drag begins; every further movement drags it; the release ends it (wherever it happens). A
// press that never moved that far is no drag and reports nothing. Each calls its bindings, with
// the pointer's screen position readable through pointer(). Needs a hit-taking graphic (an
// invisible image will do) to be found under the pointer.
#pragma once

#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace sl {

class DragArea : public Selectable {
public:
    std::vector<UiCall> onBeginDrag;
    std::vector<UiCall> onDrag;
    std::vector<UiCall> onEndDrag;
    float dragThreshold = 10;  // pixels

    Vec2 pointer() const { return pointer_; }

    void pointerDown(const Vec2& at) override;
    void pointerDrag(const Vec2& at) override;
    void pointerUp(const Vec2& at, bool inside) override;

private:
    Vec2 pointer_{0, 0};
    Vec2 pressedAt_{0, 0};
    bool dragging_ = false;
};

}  // namespace sl
