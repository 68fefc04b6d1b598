// A moveable that carries a platform straight between target points, optionally with a beam
// drawn from a fixed point to the platform.
#pragma once

#include <vector>

#include "mechanisms/Moveable.h"
#include "platform/Math.h"

namespace sl {

class ParticleSystem;
class Transform;

class MoveableSlider : public Moveable {
public:
    Ref<Transform> targetContainer;
    Ref<Transform> platform;

private:
    Vec3 startPos{0, 0, 0}, endPos{0, 0, 0};

public:
    int startingPosition = 0;
    std::vector<Ref<MoveableTarget>> myTargets;
    Ref<Transform> laserStart;
    Ref<Transform> laserLookAt;
    Ref<ParticleSystem> laserDust;

    void onFirstFrame() override;
    void ApplyOffset(int offset) override;
    void onFrame() override;
    void LerpActions() override;
    void StartLerp(bool moveStopped, bool reset) override;

private:
    void UpdateBeam();
};

}  // namespace sl
