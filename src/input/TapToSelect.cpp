/*
 * Keeps a UI element over a followed object by moving its anchors each late frame. Enabling it
 * resets the animator and schedules StartAnim after a random 0.4 to 1 second; Disable drops the
 * target and hides it.
 */
#include "input/TapToSelect.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/ui/RectTransform.h"

namespace sl {

void TapToSelect::onEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        cam = Camera::main(world());
        rect = getComponent<RectTransform>();
        if (rect) {
            transform().setLocalPosition({0, 0, 0});
            transform().setLocalRotation(identityRotation());
            transform().setLocalScale({1, 1, 1});
            rect->anchoredPosition = {0, 0};
        }
    }
    if (anim) {
        anim->setBool("Active", false);
        // Layer indices start at 0, so layer 1 exists from a count of 2.
        if (anim->layerCount() > 1) anim->play("Start", 1, 0);
    }
    invoke("StartAnim", world().random().range(0.4f, 1.0f));
}

void TapToSelect::onLateFrame() {
    if (!followObject) return;
    if (!cam) cam = Camera::main(world());
    if (!cam || !rect) return;
    const Vec3 v = cam->worldToViewportPoint(followObject->position());
    // Equal anchors pin the element to one viewport point; (0.5, 0.5) is the centre of a
    // full-screen parent.
    rect->anchorMin = {v.x, v.y};
    rect->anchorMax = {v.x, v.y};
}

void TapToSelect::StartAnim() {
    if (anim) anim->setBool("Active", true);
}

void TapToSelect::Disable() {
    followObject = nullptr;
    gameObject().setActive(false);
}

}  // namespace sl
