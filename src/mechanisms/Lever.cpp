/*
 * Pulls a lever once and passes the switch on to its controlled objects. The activated flag blocks
 * a second pull until ResetLever clears it, blocks the tile with the cap again and switches the
 * same objects off.
 */
#include "mechanisms/Lever.h"

#include "audio/AudioManager.h"
#include "checkpoints/Checkpoint.h"
#include "mechanisms/LeverControlled.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"

namespace sl {

void Lever::onCreate() {
    Waypoint::onCreate();
    if (myCheckpoint) myCheckpoint->levers.emplace_back(this);
}

void Lever::ActivateTile(bool activate) {
    // A lever is pulled once; pulled, its cap no longer blocks the tile.
    if (!activate || activated) return;
    activated = true;
    if (capCol) capCol->setEnabled(false);
    // While the level is being set up the lever jumps to its end silently.
    const bool settingUp = time().timeSinceLevelLoad <= 0.5;
    // A pull at 0.5 seconds after loading still counts as set-up, one at 0.6 animates and sounds.
    // The same flag goes to the controlled objects, which then skip their delays too.
    if (!settingUp) {
        if (activatedAnimator) activatedAnimator->setBool("Activate", true);
        if (!soundEffect.empty() && AudioManager::Instance)
            AudioManager::Instance->PlaySoundEffect(soundEffect);
    } else if (activatedAnimator) {
        activatedAnimator->setBool("Activate", true);
        // The bool alone would let the pull play out; starting the clip at 1.0 shows it finished.
        activatedAnimator->play("Pull", 0, 1.0f);
    }
    for (const Ref<LeverControlled>& c : leverControlled)
        if (c) c->Activate(settingUp, true);
}

void Lever::reportState(nlohmann::ordered_json& entry) const {
    if (!entry.is_array()) entry = nlohmann::ordered_json::array();
    entry.push_back({{"name", gameObject().name()}, {"pulled", activated}});
}

void Lever::ResetLever() {
    activated = false;
    if (capCol) capCol->setEnabled(true);
    if (activatedAnimator) activatedAnimator->setBool("Activate", false);
    // The first false means not immediate: the objects go off after their shortened delays.
    for (const Ref<LeverControlled>& c : leverControlled)
        if (c) c->Activate(false, false);
    RestorePointReset = false;
}

}  // namespace sl
