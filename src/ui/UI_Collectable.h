// One collectable icon of the in-game interface: it shows the found state at once when the
// level loads, and pops up for a few seconds when a collectable is found during play.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;

class UI_Collectable : public Component {
public:
    Ref<Animator> anim;  // taken when first needed
    float visibleDuration = 3;
    double invisibleTime = 0;
    bool visible = false;

    void Collected(bool value);
    // Used to hide: the icon's animation takes it away.
    void Visible(bool value);

    void onFrame() override;

private:
    Animator* Anim();
};

}  // namespace sl
