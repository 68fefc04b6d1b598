/*
 * Copies the followed transform's position in onLateFrame, if one is set, and shows or hides the
 * marker through the animator's "Hide" flag.
 */
#include "characters/WalkTarget.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

namespace sl {

void WalkTarget::onFirstFrame() {
    animator = getComponent<Animator>();
}

void WalkTarget::ShowTarget() {
    if (animator) animator->setBool("Hide", false);
}

void WalkTarget::HideTarget() {
    if (animator) animator->setBool("Hide", true);
}

void WalkTarget::onLateFrame() {
    if (followTarget) transform().setPosition(followTarget->position());
}

}  // namespace sl
