// A moveable that turns by a fixed angle per position about one local axis, keeping the objects
// marked as its platforms upright.
#pragma once

#include <vector>

#include "mechanisms/Moveable.h"

namespace sl {

class Transform;

// An object on a spinner that is turned back against the spin so it keeps its orientation.
class SpinnerPlatform : public Component {};

class MoveableSpinner : public Moveable {
public:
    enum class Axis { x = 0, y = 1, z = 2 };

    Axis rotationAxis = Axis::z;
    float rotationIncrement = 120;
    Ref<Transform> spin;
    std::vector<Ref<SpinnerPlatform>> platforms;

private:
    float startRot = 0, endRot = 0, currentRotation = 0;

public:
    float CurrentRotation() const { return currentRotation; }

    void onFirstFrame() override;
    void ApplyOffset(int offset) override;
    void LerpActions() override;
    void StartLerp(bool moveStopped, bool reset) override;

private:
    void Turn(float degrees);
};

}  // namespace sl
