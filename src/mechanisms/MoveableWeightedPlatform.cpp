/*
 * Balances two linked lifts by comparing how many players stand on each. A change of players
 * updates the list and calls TriggerPlatformMove, which aims both lifts and starts both, so either
 * one can drive the pair. Each lift then travels on its own through the base onFrame, passing its
 * progress to its gears.
 */
#include "mechanisms/MoveableWeightedPlatform.h"

#include "audio/AudioManager.h"
#include "mechanisms/Gear.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace sl {

void MoveableWeightedPlatform::onFirstFrame() {
    Moveable::onFirstFrame();
    currentMoveablePosition = currentTargetMoveablePosition = targetMoveablePosition =
        startingPosition;
    if (startingPosition >= 0 && startingPosition < static_cast<int>(myTargets.size()) &&
        myTargets[static_cast<size_t>(startingPosition)])
        startPos = myTargets[static_cast<size_t>(startingPosition)]->transform().position();
    else if (platform)
        startPos = platform->position();
    if (platform) platform->setPosition(startPos);
    if (sign) {
        // Position 2 is where the heavier lift comes to rest; a lift that starts elsewhere hides
        // its sign and idles in the air from a random point of the animation.
        if (startingPosition != 2) sign->gameObject().setActive(false);
        if (animator) {
            animator->setInteger("Position", startingPosition);
            if (startingPosition != 2)
                animator->play("InAir", 0, world().random().range(0.0f, 1.0f));
        }
    }
}

void MoveableWeightedPlatform::AddPlayer(int player, bool reset) {
    // The list must change first, because the move is decided from its size.
    Moveable::AddPlayer(player, reset);
    TriggerPlatformMove(reset);
}

void MoveableWeightedPlatform::RemovePlayer(int player, bool reset) {
    Moveable::RemovePlayer(player, reset);
    TriggerPlatformMove(reset);
}

// With both counters equal the lift goes from 0 to 2 in one step; if the step end lagged behind,
// onFrame would start another step on arrival.
void MoveableWeightedPlatform::Aim(int position) {
    targetMoveablePosition = currentTargetMoveablePosition = position;
}

void MoveableWeightedPlatform::TriggerPlatformMove(bool reset) {
    MoveableWeightedPlatform* partner = weightedPlatformPartner.get();
    if (!partner) {
        world().log().write("Missing weighted platform partner!");
        return;
    }
    const size_t n = playersOnPlatform.size(), m = partner->playersOnPlatform.size();
    int layer = 4;
    // Each branch returns when both goals already stand, so a further player who does not change
    // the balance does not restart the motion. One player against none gives 2 and 0; a second
    // player on the partner then brings both to 1.
    if (n == 0 && m == 0) {
        // Nobody on either: both go home.
        if (targetMoveablePosition == startingPosition &&
            partner->targetMoveablePosition == partner->startingPosition)
            return;
        Aim(startingPosition);
        partner->Aim(partner->startingPosition);
    } else if (n > m) {
        if (targetMoveablePosition == 2 && partner->targetMoveablePosition == 0) return;
        Aim(2);
        partner->Aim(0);
    } else if (n < m) {
        if (targetMoveablePosition == 0 && partner->targetMoveablePosition == 2) return;
        Aim(0);
        partner->Aim(2);
        layer = 1;
    } else {
        // Equal loads of two or more leave the goals as they are.
        if (n != 1 || (targetMoveablePosition == 1 && partner->targetMoveablePosition == 1)) return;
        Aim(1);
        partner->Aim(1);
    }
    if (triggersEnvAudio && !reset && AudioManager::Instance)
        AudioManager::Instance->RandomEnvLayer(layer, layer + 3);
    // The base StartLerp starts no sound for this type, so it is started here, on this lift alone.
    StartSoundEffect();
    // Passing true raises the blockers at once and adds half a second, even from rest.
    StartLerp(true, reset);
    partner->StartLerp(true, reset);
}

void MoveableWeightedPlatform::StartLerp(bool moveStopped, bool reset) {
    canTriggerLerp = true;
    if (animator) animator->setInteger("Position", targetMoveablePosition);
    if (targetMoveablePosition < 0 ||
        targetMoveablePosition >= static_cast<int>(myTargets.size()) ||
        !myTargets[static_cast<size_t>(targetMoveablePosition)]) {
        // No early return here: the gears must also hear that the lift will not move, and the base
        // call then stops at the flag.
        canTriggerLerp = false;
    } else {
        const MoveableTarget& target = *myTargets[static_cast<size_t>(targetMoveablePosition)];
        startPos = platform ? platform->position() : Vec3(0, 0, 0);
        endPos = target.transform().position();
        hitWall = target.HitsWall();
        lerpTime = distance(startPos, endPos) * moveSpeed * (reset ? 0.2f : 1.0f);
    }
    // The second value is the signed number of positions from the last one reached, so going from
    // 2 to 0 gives -2.
    for (const Ref<Gear>& g : gears)
        if (g) g->StartLerp(canTriggerLerp, targetMoveablePosition - currentMoveablePosition);
    Moveable::StartLerp(moveStopped, false);
}

void MoveableWeightedPlatform::LerpActions() {
    if (platform) platform->setPosition(lerp(startPos, endPos, lerpPercent));
    for (const Ref<Gear>& g : gears)
        if (g) g->LerpActions(lerpPercent);
}

}  // namespace sl
