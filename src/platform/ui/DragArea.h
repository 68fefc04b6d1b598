// A control that reports drags: a press on it begins a drag, pointer movement while held drags
// it, the release ends it (wherever it happens). Each calls its bindings, with the pointer's
// screen position readable through pointer(). Needs a hit-taking graphic (an invisible image
// will do) to be found under the pointer.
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

    Vec2 pointer() const { return pointer_; }

    void pointerDown(const Vec2& at) override;
    void pointerDrag(const Vec2& at) override;
    void pointerUp(const Vec2& at, bool inside) override;

private:
    Vec2 pointer_{0, 0};
};

}  // namespace sl
