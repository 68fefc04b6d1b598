// One of a pair of lifts that balance each other by the number of characters standing on each:
// the heavier sinks to position 2 and its partner rises to 0; equal single loads meet at 1.
#pragma once

#include <vector>

#include "mechanisms/Moveable.h"
#include "platform/Math.h"

namespace sl {

class Gear;
class Transform;

class MoveableWeightedPlatform : public Moveable {
public:
    Ref<Transform> platform;

private:
    Vec3 startPos{0, 0, 0}, endPos{0, 0, 0};

public:
    int startingPosition = 0;
    std::vector<Ref<MoveableTarget>> myTargets;
    Ref<Transform> sign;
    Ref<MoveableWeightedPlatform> weightedPlatformPartner;

private:
    friend void registerMechanismsTypes(Registry& r);
    std::vector<Ref<Gear>> gears;

public:
    void onFirstFrame() override;
    void AddPlayer(int player, bool reset) override;
    void RemovePlayer(int player, bool reset) override;
    void TriggerPlatformMove(bool reset);
    void LerpActions() override;
    void StartLerp(bool moveStopped, bool reset) override;

private:
    // Sets the goal and the step end together.
    void Aim(int position);
};

}  // namespace sl
