// The marker that shows where the active character is walking.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class Transform;

class WalkTarget : public Component {
public:
    Ref<Animator> animator;

    void FollowTarget(Transform* target) { followTarget = target; }
    void ShowTarget();
    void HideTarget();

    void onFirstFrame() override;
    void onLateFrame() override;

private:
    Ref<Transform> followTarget;
};

}  // namespace sl
