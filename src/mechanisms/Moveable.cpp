/*
 * Runs a mover on three counters: the position last reached, the end of the step in progress and
 * the goal. SetTargetPosition shifts the goal and calls the virtual StartLerp; an override sets
 * lerpTime and its own end points, then calls the base version, which arms the step. After that
 * onFrame turns elapsed time into lerpPercent, switches blockers, tile links and sound as that
 * value passes their marks, and leaves the visible motion to LerpActions. A goal still ahead on
 * arrival starts the next step within the same frame.
 */
#include "mechanisms/Moveable.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "camera/CameraMaster.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/audio/AudioSystem.h"

namespace sl {

namespace {
// Gives null both when there is no manager and when sound calls are switched off, so callers need
// a single test.
AudioManager* audioAllowed() {
    AudioManager* a = AudioManager::Instance.get();
    return a && a->allowSonorCalls ? a : nullptr;
}

void shakeCamera(int value) {
    if (CameraMaster* rig = CameraMaster::Instance.get()) rig->Shake(value);
}

void cameraImpact() {
    if (CameraMaster* rig = CameraMaster::Instance.get()) rig->Impact();
}
}  // namespace

void Moveable::MoveableAction::PerformAction() const {
    // Every tile-link change of a moveable goes through here.
    if (!waypoint) return;
    waypoint->linkActive = linkActive;
    waypoint->offMeshLink = offMeshLink;
    // The link is written on both ends so that it can be followed from either tile. Without a
    // linkWaypoint just the flags change and waypoint keeps the partner it had.
    if (linkWaypoint) {
        linkWaypoint->linkActive = linkActive;
        linkWaypoint->offMeshLink = offMeshLink;
        waypoint->linkedWaypoint = linkWaypoint;
        linkWaypoint->linkedWaypoint = waypoint;
    }
}

void Moveable::SwitchBlockers(bool on) {
    for (const Ref<GameObject>& b : blockers)
        if (b) b->setActive(on);
}

void Moveable::onFirstFrame() {
    useLerp = false;
    lerpTime = currentLerpTime = moveSpeed;
    lerpPercent = 0;
    if (autoMove) nextMoveTime = autoMoveInterval;
    SwitchBlockers(false);
}

// The offset adds to the present start: from 0, an offset of 2 and then one of 1 leave the
// counters at 3. All four move together, so the goal equals the position and no step follows.
void Moveable::ApplyOffset(int offset) {
    const int p = startMoveablePosition + offset;
    currentMoveablePosition = currentTargetMoveablePosition = targetMoveablePosition =
        startMoveablePosition = p;
}

void Moveable::AddPlayer(int player, bool reset) {
    (void)reset;
    // A player is listed once at most, because the weighted platform takes the list's size as its
    // load.
    if (std::find(playersOnPlatform.begin(), playersOnPlatform.end(), player) ==
        playersOnPlatform.end())
        playersOnPlatform.push_back(player);
}

void Moveable::RemovePlayer(int player, bool reset) {
    (void)reset;
    playersOnPlatform.erase(std::remove(playersOnPlatform.begin(), playersOnPlatform.end(), player),
                            playersOnPlatform.end());
}

void Moveable::SetTargetPosition(bool isPlayerAdded, bool reset) {
    bool directionChanged = false;
    if (isPlayerAdded != forward) {
        forward = isPlayerAdded;
        directionChanged = true;
    }
    // The goal may run ahead of the motion: two forward calls from rest at 0 set it to 2 while the
    // first step ends at 1, and onFrame then starts the second.
    targetMoveablePosition += isPlayerAdded ? 1 : -1;
    // Idle: step now. Moving the other way: turn back at once. Moving this way: the next step
    // starts when this one ends.
    if (!useLerp)
        StartLerp(false, reset);
    else if (directionChanged)
        StartLerp(true, reset);
    previousDirection = isPlayerAdded;
}

void Moveable::StartLerp(bool moveStopped, bool reset) {
    (void)reset;
    // The weighted platform clears this flag when its goal has no target, and relies on this
    // return to stay where it is.
    if (!canTriggerLerp) return;
    if (moveStopped) {
        // A reversal: the sound says which way, the turn takes half a second more and the
        // blockers stand at once.
        if (audioPlaying && audioUsesButtonSwitch)
            audioEvent.setParameter("Button", forward ? 0.0f : 1.0f);
        // The subclasses work out lerpTime afresh before calling here, so for them the extra half
        // second lasts for this step alone.
        lerpTime += 0.5f;
        SwitchBlockers(true);
    } else {
        blockersUpTriggered = false;
    }
    TriggerActions(InMotionActions);
    // A weighted platform has its step end set by Aim and starts one sound for the pair, so
    // neither is done here.
    if (moveableType != MoveableTypes::WeightedPlatform) {
        StartSoundEffect();
        currentTargetMoveablePosition += forward ? 1 : -1;
    }
    if (triggersCamShake > 0) shakeCamera(1);
    blockersDownTriggered = false;
    currentLerpTime = 0;
    lerpPercent = 0;
    useLerp = true;
}

void Moveable::onFrame() {
    if (useLerp) {
        currentLerpTime += time().deltaTime;
        if (currentLerpTime > lerpTime) {
            lerpPercent = 1;
            currentLerpTime = lerpTime;
            useLerp = false;
            currentMoveablePosition = currentTargetMoveablePosition;
            if (triggersCamShake > 0) shakeCamera(0);
            // StartLerp puts lerpPercent back to 0, so the checks below then belong to the new
            // step. useLerp must be cleared before this call, since StartLerp sets it again.
            if (currentMoveablePosition != targetMoveablePosition) StartLerp(false, false);
            if (autoMove) nextMoveTime = time().time + autoMoveInterval;
        } else {
            // A step of no length is already there.
            const float t = lerpTime <= 0 ? 1.0f : currentLerpTime / lerpTime;
            lerpPercent = lerpAdjuster.evaluate(t);
        }
        // The marks are compared with the eased value, not with time. Raising is tested before
        // lowering, so a step that passes both marks in one frame ends with the blockers down.
        if (lerpPercent > blockersUpTime && !blockersUpTriggered) {
            SwitchBlockers(true);
            blockersUpTriggered = true;
        }
        if (lerpPercent > blockersDownTime && !blockersDownTriggered) {
            SwitchBlockers(false);
            blockersDownTriggered = true;
            if (triggersCamImpact) cameraImpact();
            // The goal decides, not the position reached, and this runs on passing
            // blockersDownTime, which may be before the step ends.
            TriggerActions(targetMoveablePosition == startMoveablePosition ? StartActions
                                                                           : EndActions);
            StopSoundEffect();
        }
        LerpActions();
    } else if (autoMove && time().time > nextMoveTime) {
        // With pingPong each automatic move reverses the previous direction; without it they all
        // go forward.
        SetTargetPosition(!(pingPong && previousDirection), false);
    }
}

void Moveable::TriggerActions(const std::vector<MoveableAction>& links) {
    for (const MoveableAction& a : links)
        a.PerformAction();
}

void Moveable::StartSoundEffect() {
    AudioManager* audio = audioAllowed();
    if (!audio || audioClip.empty() || audioPlaying) return;
    audioPlaying = true;
    audioEvent = world().system<AudioSystem>().createInstance(audioClip);
    if (audioUsesButtonSwitch && !forward) audioEvent.setParameter("Button", 1);
    audioEvent.start();
}

void Moveable::StopSoundEffect() {
    if (!audioAllowed() || audioClip.empty() || !audioPlaying) return;
    // Against a stop the sound plays its ending; otherwise it fades.
    if (hitWall)
        audioEvent.setParameter("End", 1);
    else
        audioEvent.stop(StopMode::AllowFadeOut);
    audioPlaying = false;
    audioEvent.release();
}

void Moveable::reportState(nlohmann::ordered_json& entry) const {
    entry.push_back({{"name", gameObject().name()},
                     {"position", currentMoveablePosition},
                     {"target", targetMoveablePosition},
                     {"moving", useLerp},
                     {"players", playersOnPlatform}});
}

void Moveable::onDestroy() {
    // Tests the instance rather than audioPlaying, which StopSoundEffect has already cleared for a
    // sound that is still fading.
    if (audioAllowed() && !audioClip.empty() && audioEvent.isValid()) {
        audioEvent.stop(StopMode::Immediate);
        audioEvent.release();
    }
}

}  // namespace sl
