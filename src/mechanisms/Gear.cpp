/*
 * Turns its first child about z by a fixed angle per position moved; StartLerp sets the goal and
 * LerpActions then blends towards it.
 */
#include "mechanisms/Gear.h"

#include "platform/GameObject.h"

namespace sl {

void Gear::onFirstFrame() {
    if (gameObject().childCount() > 0) spin = &gameObject().child(0).transform();
    if (spin) endRot = currentRot = toEuler(spin->localRotation()).z;
}

void Gear::StartLerp(bool moveStopped, int positionChange) {
    (void)moveStopped;
    startRot = currentRot;
    const float turn = rotationIncrement * static_cast<float>(positionChange);
    // Adds to the previous goal, not the current angle, so a move cut short loses no turn.
    endRot += reverse ? -turn : turn;
}

void Gear::LerpActions(float percent) {
    currentRot = lerp(startRot, endRot, rickety.evaluate(percent) * percent);
    if (spin) spin->setLocalRotation(fromEuler(0, 0, currentRot));
}

}  // namespace sl
