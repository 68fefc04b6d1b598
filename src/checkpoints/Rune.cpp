/*
 * Flies a rune from its pad to its target. MoveRune holds the character, blocks the tile and
 * records the start, duration and final orientation. onFrame waits out the start delay, advances
 * the flight clock and reads position and rotation from the curves. When the time is up it frees
 * the character and tile and reports to CheckpointRunes.
 */
#include "checkpoints/Rune.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "camera/CameraPositionsManager.h"
#include "characters/Player.h"
#include "checkpoints/CheckpointRunes.h"
#include "flow/GameManager.h"
#include "input/PlayerManager.h"
#include "mechanisms/GroundButton.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"

namespace sl {

namespace {

// Characters use slots 1 to 3 of the player list; other numbers give null.
Player* character(int n) {
    PlayerManager* pm = PlayerManager::Instance.get();
    if (!pm || n < 1 || n > 3) return nullptr;
    return pm->player[static_cast<size_t>(n)].get();
}

void setWalkable(Waypoint* w, bool walkable) {
    if (w && w->globals) w->globals->walkable = walkable;
}

}  // namespace

void Rune::onFirstFrame() {
    // A random starting phase keeps several runes from idling in step.
    if (anim) anim->play("Close_Idle", 0, world().random().range(0.0f, 1.0f));
    Transform& self = transform();
    if (self.childCount() > 0 && self.child(0).childCount() > 0)
        runeSpinner = &self.child(0).child(0);
    if (GameObject* parent = gameObject().parent())
        checkpoint = parent->getComponent<CheckpointRunes>();
    if (runeSpinner) {
        Vec3 e = runeSpinner->eulerAngles();
        e.y = static_cast<float>(world().random().range(0, 120));
        runeSpinner->setRotation(fromEuler(e));
    }
    glow = 0;
    spinSpeed = 0;
}

void Rune::MoveRune() {
    if (Player* p = character(player)) p->canControl = false;
    setWalkable(myWaypoint.get(), false);
    moving = true;
    currentLerpTime = 0;
    // A delay of up to half a second staggers the take-offs.
    runeStartDelay = time().time + world().random().range(0.0f, 0.5f);
    startPosition = transform().position();
    const Vec3 target = runeTarget ? runeTarget->position() : startPosition;
    // Two seconds per unit of distance, capped by the camera's timing: a distance of 1.5 asks for
    // 3 seconds, but a TimeToNext of 2 limits the flight to 2.4.
    lerpTime = 2.0f * distance(startPosition, target);
    if (CameraPositionsManager* positions = CameraPositionsManager::Instance.get())
        lerpTime = std::min(lerpTime, 1.2f * positions->TimeToNext());
    startRotation = transform().rotation();
    // The target's height is ignored; the aim lies 0.6 below the start, so the rune tilts
    // downwards.
    const Vec3 aim(target.x, startPosition.y - 0.6f, target.z);
    const Vec3 look = aim - startPosition;
    // Turned a further quarter about its own vertical axis.
    const Quat facing = glm::length(look) > 0 ? lookRotation(look) : startRotation;
    targetRotation = facing * glm::inverse(fromEuler(0, -90, 0));
    playedHitSound = false;
}

void Rune::onFrame() {
    if (GameManager::Instance && GameManager::Instance->Pause()) return;
    if (spinSpeed > 0 && runeSpinner) {
        Vec3 e = runeSpinner->localEulerAngles();
        e.y += spinSpeed * 0.2f;  // per frame, as the spin was authored
        runeSpinner->setLocalEulerAngles(e);
    }
    if (!moving || time().time <= runeStartDelay) return;
    currentLerpTime += time().deltaTime;
    if (currentLerpTime > lerpTime) {
        // Clamping makes t exactly 1, so this last frame reads the curves at their end.
        currentLerpTime = lerpTime;
        if (Player* p = character(player)) p->canControl = true;
        setWalkable(myWaypoint.get(), true);
        // The third arrival completes the checkpoint inside this call and places the runes on
        // their targets; this rune's position is then written once more from its curves below.
        if (checkpoint) checkpoint->MoveFinished();
        moving = false;
    }
    const Vec3 target = runeTarget ? runeTarget->position() : startPosition;
    if (!playedHitSound && distance(transform().position(), target) < 0.35f) {
        playedHitSound = true;
        if (!hitWallSound.empty() && AudioManager::Instance)
            AudioManager::Instance->PlaySoundEffect(hitWallSound);
    }
    // A rune with no target, or already on it, has a duration of 0 and counts as arrived, which
    // avoids dividing by zero.
    const float t = lerpTime <= 0 ? 1.0f : currentLerpTime / lerpTime;
    // The state test keeps the button from being switched again on every remaining frame of the
    // flight.
    if (t > 0.65f && myButton && myButton->currentState != GroundButton::ButtonStates::inactive)
        myButton->SwitchButtonState(GroundButton::ButtonStates::inactive, false);
    transform().setPosition(Vec3(lerp(startPosition.x, target.x, x.evaluate(t)),
                                 lerp(startPosition.y, target.y, y.evaluate(t)),
                                 lerp(startPosition.z, target.z, z.evaluate(t))));
    transform().setRotation(nlerp(startRotation, targetRotation, clamp01(rotate.evaluate(t))));
}

void RuneTarget::onCreate() {
    if (Renderer* r = getComponent<Renderer>()) r->setEnabled(false);
}

}  // namespace sl
