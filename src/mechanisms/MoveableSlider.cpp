/*
 * Moves a platform in a straight line between target points, using the base class for counters,
 * timing and side effects. StartLerp fixes the two ends and the duration, then LerpActions places
 * the platform between them on each moving frame. The beam is redrawn after the base onFrame, so
 * it follows the position just set.
 */
#include "mechanisms/MoveableSlider.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace sl {

void MoveableSlider::onFirstFrame() {
    Moveable::onFirstFrame();
    // Must follow the base call. startMoveablePosition is left alone, so ApplyOffset can add
    // startingPosition to it.
    currentMoveablePosition = currentTargetMoveablePosition = targetMoveablePosition =
        startingPosition;
    if (startingPosition >= 0 && startingPosition < static_cast<int>(myTargets.size()) &&
        myTargets[static_cast<size_t>(startingPosition)])
        startPos = myTargets[static_cast<size_t>(startingPosition)]->transform().position();
    else if (platform)
        startPos = platform->position();
    if (platform) platform->setPosition(startPos);
    if (laserStart && laserLookAt) {
        if (laserDust) laserDust->emissionEnabled = true;
        UpdateBeam();
    }
    if (animator) animator->play("Hover", 0, world().random().range(0.0f, 1.0f));
}

void MoveableSlider::ApplyOffset(int offset) {
    const int p = offset + startingPosition + startMoveablePosition;
    currentMoveablePosition = currentTargetMoveablePosition = targetMoveablePosition =
        startMoveablePosition = p;
}

void MoveableSlider::onFrame() {
    Moveable::onFrame();
    if (laserStart && laserLookAt) UpdateBeam();
}

void MoveableSlider::UpdateBeam() {
    const Vec3 from = laserStart->position(), to = laserLookAt->position();
    const float d = distance(from, to);
    // Two points in the same place give no direction to look along, so the old rotation stays.
    if (d > 0) laserStart->setRotation(lookRotation(from - to));
    laserStart->setLocalScale({1, 1, d});
    if (laserDust) {
        laserDust->shapeLength = d;
        // Emission grows with length to keep the dust equally dense: a beam of 4 units gets a rate
        // of 12.
        laserDust->rateOverTime = 3 * d;
    }
}

void MoveableSlider::LerpActions() {
    if (platform) platform->setPosition(lerp(startPos, endPos, lerpPercent));
}

void MoveableSlider::StartLerp(bool moveStopped, bool reset) {
    // Set again on each call, or one refused goal would block later valid ones.
    canTriggerLerp = true;
    if (targetMoveablePosition < 0 ||
        targetMoveablePosition >= static_cast<int>(myTargets.size()) ||
        !myTargets[static_cast<size_t>(targetMoveablePosition)]) {
        canTriggerLerp = false;
        return;
    }
    // Straight to the goal's target as it stands now; the counters still advance one by one.
    const MoveableTarget& target = *myTargets[static_cast<size_t>(targetMoveablePosition)];
    // Starting from where the platform is now lets a reversal in mid-travel begin without a jump.
    startPos = platform ? platform->position() : Vec3(0, 0, 0);
    endPos = target.transform().position();
    hitWall = target.HitsWall();
    // moveSpeed is seconds per unit of distance: 6 units at 0.5 take 3 seconds, or 0.6 on a reset.
    lerpTime = distance(startPos, endPos) * moveSpeed * (reset ? 0.2f : 1.0f);
    Moveable::StartLerp(moveStopped, false);
}

}  // namespace sl
