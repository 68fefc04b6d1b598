// A rune hovering over one character's checkpoint pad: it opens while the character stands on
// the pad, and when the checkpoint is reached it flies on its curves to its target, holding its
// character still and closing the pad behind it, then reports its arrival.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class CheckpointRunes;
class GroundButton;
class Registry;
class Transform;
class Waypoint;

class Rune : public Component {
public:
    Curve x, y, z;  // per-axis fraction of the way, by fraction of the flight time
    Curve rotate;   // fraction of the turn towards the target orientation
    int player = 0;

private:
    friend void registerCheckpointsTypes(Registry& r);
    Color startColor, targetColor;

public:
    float glow = 0;
    float spinSpeed = 0;

private:
    Vec3 eulerRotations{0, 0, 0};
    Ref<Transform> runeSpinner;

public:
    Ref<Transform> runeTarget;
    Ref<Animator> anim;
    Ref<GroundButton> myButton;

private:
    Ref<CheckpointRunes> checkpoint;

public:
    Ref<Waypoint> myWaypoint;

private:
    double runeStartDelay = 0;

public:
    bool moving = false;

private:
    float lerpTime = 1.5f;
    float currentLerpTime = 0;
    Vec3 startPosition{0, 0, 0};
    Quat startRotation = identityRotation();
    Quat targetRotation = identityRotation();
    std::string hitWallSound;
    bool playedHitSound = false;

public:
    float LerpTime() const { return lerpTime; }

    void onFirstFrame() override;
    void onFrame() override;
    void MoveRune();
};

// A marker for where a rune flies to; invisible in play.
class RuneTarget : public Component {
public:
    Ref<Rune> myParent;
    void onCreate() override;
};

}  // namespace sl
