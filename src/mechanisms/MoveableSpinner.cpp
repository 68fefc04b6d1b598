/*
 * Turns a transform by a fixed angle per position. StartLerp sets the start and end angles and the
 * duration, and LerpActions blends between them. Angles are plain running numbers that may pass
 * 360, so a turn from 240 to 360 carries on in the same direction.
 */
#include "mechanisms/MoveableSpinner.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace sl {

namespace {
Quat about(MoveableSpinner::Axis axis, float degrees) {
    switch (axis) {
        case MoveableSpinner::Axis::x:
            return fromEuler(degrees, 0, 0);
        case MoveableSpinner::Axis::y:
            return fromEuler(0, degrees, 0);
        case MoveableSpinner::Axis::z:
            break;
    }
    // The z case leaves the switch to end here, which gives every path a return value.
    return fromEuler(0, 0, degrees);
}
}  // namespace

void MoveableSpinner::onFirstFrame() {
    Moveable::onFirstFrame();
}

void MoveableSpinner::Turn(float degrees) {
    if (spin) spin->setLocalRotation(about(rotationAxis, degrees));
}

void MoveableSpinner::ApplyOffset(int offset) {
    currentMoveablePosition = currentTargetMoveablePosition = targetMoveablePosition =
        startMoveablePosition = startMoveablePosition + offset;
    startRot = endRot = currentRotation = rotationIncrement * static_cast<float>(offset);
    Turn(currentRotation);
}

void MoveableSpinner::StartLerp(bool moveStopped, bool reset) {
    startRot = currentRotation;
    AudioManager* audio = AudioManager::Instance.get();
    const int layer = forward ? 1 : 2;
    // The end steps from the previous end, not from currentRotation, so turns do not drift. With
    // an increment of 120, reversing at 40 on the way from 0 to 120 goes back to 0.
    endRot += forward ? rotationIncrement : -rotationIncrement;
    if (!reset && audio) {
        if (triggersEnvAudio) audio->setEnvLayer(layer);
        if (triggersEnvSimpleAudio) audio->setEnvSimpleLayer(layer);
    }
    // Time follows the angle left to turn: 120 degrees at moveSpeed 1 take 2.4 seconds, or 0.36 on
    // a reset.
    lerpTime = std::abs(endRot - startRot) * moveSpeed * (reset ? 0.003f : 0.02f);
    Moveable::StartLerp(moveStopped, false);
}

void MoveableSpinner::LerpActions() {
    currentRotation = lerp(startRot, endRot, lerpPercent);
    Turn(currentRotation);
    // The opposite angle cancels the spin for each platform. It replaces the local rotation
    // instead of adding to it, so errors cannot build up.
    for (const Ref<SpinnerPlatform>& p : platforms)
        if (p) p->transform().setLocalRotation(about(rotationAxis, -currentRotation));
}

}  // namespace sl
