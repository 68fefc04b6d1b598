// Registration of the characters subsystem's types.
#include "GameTypes.h"
#include "board/Waypoint.h"
#include "characters/Footsteps.h"
#include "characters/Player.h"
#include "characters/PlayerAnimationEvents.h"
#include "characters/WalkTarget.h"
#include "input/PlayerAppearance.h"
#include "platform/Registry.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

namespace sl {

void registerCharactersTypes(Registry& r) {
    // These decide what MoveCharacter steers for: the front of the route, the current or next tile
    // plus desiredOffset, or nothing at all.
    r.enumeration<Player::MovementTypes>(
        "Player.MovementTypes", {{"normalMovement", Player::MovementTypes::normalMovement},
                                 {"stopAtCurrentTile", Player::MovementTypes::stopAtCurrentTile},
                                 {"stopAtNextTile", Player::MovementTypes::stopAtNextTile},
                                 {"noMovement", Player::MovementTypes::noMovement}});
    // The first two follow a target that may move. lookAtCamera turns towards a rotation fixed
    // when the type was switched, then stops.
    r.enumeration<Player::RotationTypes>(
        "Player.RotationTypes", {{"lookAtTarget", Player::RotationTypes::lookAtTarget},
                                 {"lookAwayFromTarget", Player::RotationTypes::lookAwayFromTarget},
                                 {"lookAtCamera", Player::RotationTypes::lookAtCamera}});

    // The route, the tiles, the state and the boosters are left out of this list, since they are
    // working state that ResetPlayer and the walk set up. Nope is the one method reachable by
    // name, and it starts the refusal animation.
    r.component<Player>("Player")
        .field("playerNumber", &Player::playerNumber)
        .field("canMoveTime", &Player::canMoveTime)
        .field("headJoint", &Player::headJoint)
        .field("shadowJoint", &Player::shadowJoint)
        .field("playerMovement", &Player::playerMovement)
        .field("button", &Player::button)
        .field("playerAppearance", &Player::playerAppearance)
        .field("anim", &Player::anim)
        .field("walkTarget", &Player::walkTarget)
        .field("speed", &Player::speed)
        .field("LaserOpenSound", &Player::LaserOpenSound)
        .field("LaserCloseSound", &Player::LaserCloseSound)
        .method("Nope", &Player::Nope);

    // The fields come first, then the methods that can be called by name. A method missing from
    // this list cannot be found through the registry.
    r.component<PlayerAnimationEvents>("PlayerAnimationEvents")
        .field("footstepStone", &PlayerAnimationEvents::footstepStone)
        .field("footstepWood", &PlayerAnimationEvents::footstepWood)
        .field("footstepSnow", &PlayerAnimationEvents::footstepSnow)
        .field("footstepLaser", &PlayerAnimationEvents::footstepLaser)
        .field("characterHit", &PlayerAnimationEvents::characterHit)
        .field("loseBalance", &PlayerAnimationEvents::loseBalance)
        .field("hop", &PlayerAnimationEvents::hop)
        .method("PlayFootstep", &PlayerAnimationEvents::PlayFootstep)
        .method("PlayHop", &PlayerAnimationEvents::PlayHop)
        .method("PlayLoseBalance", &PlayerAnimationEvents::PlayLoseBalance)
        .method("PlaySoundEffect", &PlayerAnimationEvents::PlaySoundEffect)
        .method("TriggerLever", &PlayerAnimationEvents::TriggerLever)
        .method("BoostedOn", &PlayerAnimationEvents::BoostedOn)
        .method("BoostedOff", &PlayerAnimationEvents::BoostedOff)
        .method("BoosterLockOff", &PlayerAnimationEvents::BoosterLockOff)
        .method("DisableButtonPress", &PlayerAnimationEvents::DisableButtonPress);

    // m_Wood and m_Stone are not registered, because PlayFootstepSound works both out afresh at
    // each call.
    r.component<Footsteps>("Footsteps")
        .field("myPlayer", &Footsteps::myPlayer)
        .field("m_EventPath", &Footsteps::m_EventPath)
        .method("PlayFootstepSound", &Footsteps::PlayFootstepSound);

    // Registered by name alone, with no fields or methods. Player calls its ShowTarget,
    // FollowTarget and HideTarget directly.
    r.component<WalkTarget>("WalkTarget");
}

}  // namespace sl
