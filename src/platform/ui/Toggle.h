// Toggles: a click flips `isOn`; the check graphic shows while on. A change calls the bindings
// (with 1 or 0 when dynamic) and the listeners.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

namespace sl {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    std::vector<UiCall> onValueChanged;
    bool initialIsOn = true;  // the state content starts with

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void addListener(std::function<void(bool)> f) { listeners_.push_back(std::move(f)); }

    void onCreate() override;
    void pointerUp(const Vec2& at, bool inside) override;

private:
    void updateVisuals();
    bool isOn_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace sl
