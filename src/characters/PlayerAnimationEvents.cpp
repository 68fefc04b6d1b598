/*
 * Turns events fired by animation clips into sounds and into actions on the Player two levels up
 * the hierarchy. onFirstFrame looks up the player and the audio manager once, and the handlers
 * check for them before use, so a missing one drops just the part of an event that needs it. The
 * sound handlers choose a path and pass it to Play.
 */
#include "characters/PlayerAnimationEvents.h"

#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "mechanisms/Lever.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace sl {

void PlayerAnimationEvents::onFirstFrame() {
    // Player is expected on the grandparent; a shallower hierarchy leaves the reference null.
    GameObject* parent = gameObject().parent();
    GameObject* grand = parent ? parent->parent() : nullptr;
    player = grand ? grand->getComponent<Player>() : nullptr;
    audioManager = AudioManager::Instance;
}

void PlayerAnimationEvents::Play(const std::string& path) {
    if (!path.empty() && audioManager) audioManager->PlaySoundEffect(path);
}

void PlayerAnimationEvents::PlayFootstep() {
    // The surface is read again at each step, so the sound changes as soon as the ground under the
    // player's master does.
    if (!player || !player->master || !player->master->globals) return;
    switch (player->master->globals->SurfaceType) {
        case WaypointGlobals::SurfaceTypes::Stone:
            Play(footstepStone);
            break;
        case WaypointGlobals::SurfaceTypes::Wood:
            Play(footstepWood);
            break;
        case WaypointGlobals::SurfaceTypes::Snow:
            Play(footstepSnow);
            break;
        case WaypointGlobals::SurfaceTypes::Laser:
            Play(footstepLaser);
            break;
    }
}

void PlayerAnimationEvents::PlayHop() {
    // Three times in four.
    if (world().random().range(0, 4) <= 2) Play(hop);
}

void PlayerAnimationEvents::PlayLoseBalance() {
    Play(loseBalance);
}

void PlayerAnimationEvents::PlaySoundEffect(std::string effect) {
    Play(effect);
}

void PlayerAnimationEvents::TriggerLever() {
    // Only the tile at the front of the path counts; an empty path, a tile of another type or one
    // already activated makes the event do nothing.
    if (!player || player->thePath.empty() || !player->thePath.front()) return;
    Waypoint* w = player->thePath.front().get();
    if (w->tileOption != Waypoint::TileType::Lever || w->activated) return;
    if (Lever* lever = w->getComponent<Lever>()) lever->ActivateTile(true);
}

void PlayerAnimationEvents::BoostedOn() {
    if (player) player->UseBooster(true);
    Play(characterHit);
}

void PlayerAnimationEvents::BoostedOff() {
    if (player) player->UseBooster(false);
}

void PlayerAnimationEvents::BoosterLockOff() {
    if (player) player->LockBooster(false);
}

void PlayerAnimationEvents::DisableButtonPress() {
    if (player && player->anim) player->anim->setInteger("DoorPress", 0);
}

}  // namespace sl
