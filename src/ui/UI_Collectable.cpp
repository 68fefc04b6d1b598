/*
 * Drives a collectable icon's animator flags, with a timed pop-up for finds made during play and
 * none for states set while the level loads.
 */
#include "ui/UI_Collectable.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"

namespace sl {

Animator* UI_Collectable::Anim() {
    if (!anim) anim = getComponent<Animator>();
    return anim.get();
}

void UI_Collectable::Collected(bool value) {
    Animator* a = Anim();
    if (time().timeSinceLevelLoad < 0.5) {
        if (a) a->setBool("CollectedOnLoad", value);
    } else {
        visible = true;
        // A find at 12 seconds with a duration of 3 hides after 15; another find meanwhile
        // restarts the wait.
        invisibleTime = time().time + visibleDuration;
        if (a) a->setBool("Visible", true);
    }
    if (a) a->setBool("Collected", value);
}

void UI_Collectable::Visible(bool value) {
    visible = value;
    if (Animator* a = Anim()) a->setBool("Visible", false);
}

void UI_Collectable::onFrame() {
    if (visible && time().time > invisibleTime) Visible(false);
}

}  // namespace sl
