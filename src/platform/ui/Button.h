// Buttons: a release over the button that was pressed calls its bindings and listeners.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace sl {

class Button : public Selectable {
public:
    std::vector<UiCall> onClick;

    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    // Clicks the button as a tap would (nothing when not interactable).
    void click();
    void pointerUp(const Vec2& at, bool inside) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace sl
