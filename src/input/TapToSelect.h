// A small animated screen marker over a world object, such as a character the player should tap.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class Camera;
class RectTransform;
class Transform;

class TapToSelect : public Component {
public:
    Ref<Transform> followObject;
    Ref<Animator> anim;
    Ref<Camera> cam;
    Ref<RectTransform> rect;

    void StartAnim();
    void Disable();

    void onEnable() override;
    void onLateFrame() override;

private:
    bool enabledOnce_ = false;
};

}  // namespace sl
