// A gear turned by a weighted platform: a fixed angle per position the platform moves, shaped
// by a rickety curve.
#pragma once

#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class Registry;
class Transform;

class Gear : public Component {
public:
    Curve rickety = Curve::constant(1);

private:
    friend void registerMechanismsTypes(Registry& r);
    float rotationIncrement = 35;
    bool reverse = false;
    Ref<Transform> spin;
    Vec3 currentSpin{0, 0, 0};
    float startRot = 0, endRot = 0, currentRot = 0;

public:
    float CurrentRot() const { return currentRot; }

    void onFirstFrame() override;
    void StartLerp(bool moveStopped, int positionChange);
    void LerpActions(float percent);
};

}  // namespace sl
