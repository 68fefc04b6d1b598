// An interface element that sticks to the screen position of an object in the level (a speech
// bubble over a character's head, a glow over a pressed door button, a tap marker), with a
// sound when it is shown.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class AudioManager;
class Camera;
class RectTransform;
class Transform;

class UIFollowObject : public Component {
private:
    Ref<Transform> followObject;

public:
    Ref<Animator> animator;
    std::string animBoolName = "Active";
    std::string audioClipName;

private:
    Ref<RectTransform> rect;
    Ref<Camera> cam;
    Ref<AudioManager> audioManager;

public:
    Vec3 offsetPosition{0, 0, 0};  // hundredths of the screen
    bool follow = true;

    Transform* FollowObject() const { return followObject.get(); }
    void FollowObject(Transform* target) { followObject = target; }
    void TurnOff();
    void Disable();

    void onFirstFrame() override;
    void onEnable() override;
    void onLateFrame() override;

private:
    void takeCamera();
    void Place();
};

}  // namespace sl
