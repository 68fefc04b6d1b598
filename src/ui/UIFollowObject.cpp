/*
 * Pins an interface element to a level object by writing the object's viewport position into its
 * anchors, once when enabled and then each late frame while following. References are looked up
 * lazily, so any entry point may run first.
 */
#include "ui/UIFollowObject.h"

#include "audio/AudioManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/ui/RectTransform.h"

namespace sl {

void UIFollowObject::takeCamera() {
    if (!cam) cam = Camera::main(world());
    if (!rect) rect = getComponent<RectTransform>();
    if (!audioManager) audioManager = AudioManager::Instance.get();
}

void UIFollowObject::onFirstFrame() {
    takeCamera();
    // One that was given something to follow before its first frame (a pooled copy taken at
    // once) is already in use.
    if (!followObject) gameObject().setActive(false);
}

void UIFollowObject::onEnable() {
    // Activation in the level's first 0.1 seconds plays no sound and places nothing.
    if (time().timeSinceLevelLoad <= 0.1) return;
    takeCamera();
    if (animator) animator->rebind();
    if (audioManager && !audioClipName.empty()) audioManager->PlaySoundEffect(audioClipName);
    if (followObject) Place();
}

void UIFollowObject::onLateFrame() {
    if (followObject && follow) Place();
}

void UIFollowObject::Place() {
    takeCamera();
    if (!cam || !rect || !followObject) return;
    const Vec3 v = cam->worldToViewportPoint(followObject->position());
    // An offset of 5 shifts the element by 0.05, a twentieth of the screen. Equal anchors pin it
    // to a point.
    const Vec2 at{v.x + offsetPosition.x * 0.01f, v.y + offsetPosition.y * 0.01f};
    rect->anchorMin = at;
    rect->anchorMax = at;
}

void UIFollowObject::TurnOff() {
    if (animator && !animBoolName.empty()) animator->setBool(animBoolName, false);
}

void UIFollowObject::Disable() {
    followObject = nullptr;
    gameObject().setActive(false);
}

}  // namespace sl
