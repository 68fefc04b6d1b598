// Resting states and facing.
#include <cmath>

#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "characters/Player.h"
#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "support/Sandbox.h"

namespace sl::test {

// The cases run on one character in turn, so each also checks that the bools of the one before
// were cleared: Laser is set by the second case and must be off again in the third.
TEST(PlayerStates, AnInstantSwitchPlaysTheRestingStateAndSetsItsBools) {
    Sandbox s;
    Player& p = s.player(2);
    struct Case {
        PlayerStates state;
        const char* animState;
        bool sitting, laser;
    } cases[] = {{PlayerStates::Idle, "Idle", false, false},
                 {PlayerStates::LaserIdle, "LaserIdle", false, true},
                 {PlayerStates::Sitting, "Sitting_Idle", true, false}};
    for (const Case& c : cases) {
        // No frame is stepped between this call and the checks. With the second argument true, the
        // animator must already be in the new state when the call returns.
        p.SwitchPlayerState(c.state, true);
        EXPECT_EQ(p.playerState, c.state);
        EXPECT_EQ(p.anim->currentStateName(), c.animState);
        EXPECT_EQ(p.anim->getBool("Sitting"), c.sitting);
        EXPECT_EQ(p.anim->getBool("Laser"), c.laser);
        EXPECT_FALSE(p.anim->getBool("DoorMode"));
    }
}

// While hasMoved is false the request is dropped, not kept for later: no target is stored, and a
// second later the body has exactly the same rotation.
TEST(PlayerFacing, NothingTurnsBeforeTheFirstMove) {
    Sandbox s;
    Player& p = s.player(2);
    ASSERT_FALSE(p.hasMoved);
    const Quat before = p.playerMovement->rotation();
    p.SwitchRotationType(Player::RotationTypes::lookAtCamera,
                         &Camera::main(s.world())->transform());
    EXPECT_EQ(p.lookTarget.get(), nullptr);
    s.run({"wait 1"});
    EXPECT_EQ(p.playerMovement->rotation(), before);
}

TEST(PlayerFacing, FacingTheCameraComesWithARandomYawAndStopsWithinADegree) {
    Sandbox s;
    // The walk comes first because a character that has not moved yet ignores requests to turn.
    s.run({"tap-character 3", "wait 0.5", "tap-tile 4 0 3", "wait-still 20"});
    Player& p = s.player(3);
    Transform& cam = Camera::main(s.world())->transform();
    Vec3 at = cam.position();
    // The camera is brought to the body's height so that the direction to it is level and only the
    // yaw is compared.
    at.y = p.playerMovement->position().y;
    const float straight = toEuler(lookRotation(at - p.playerMovement->position())).y;
    for (int i = 0; i < 20; ++i) {
        // Sets a different type first, so that each pass is a real change to lookAtCamera and not
        // a request for the type already in use.
        p.rotationType = Player::RotationTypes::lookAtTarget;
        p.SwitchRotationType(Player::RotationTypes::lookAtCamera, &cam);
        float off = toEuler(p.targetRotation).y - straight;
        // Brings the difference into -180 to 180. A yaw of 350 against 10 gives 340, then 880, 160
        // after the remainder and finally -20. Adding 540 rather than 180 keeps the value
        // positive, because fmod keeps the sign of its first argument.
        off = std::fmod(off + 540.0f, 360.0f) - 180.0f;
        // The random part is a whole number of degrees from -50 to 49. The half degree on either
        // side only absorbs rounding in the conversion to angles.
        EXPECT_GE(off, -50.5f);
        EXPECT_LE(off, 49.5f);
        EXPECT_NEAR(off, std::round(off), 0.05f);
    }
    s.run({"wait 3"});
    // The target is let go once the body is close enough. The turn therefore ends up to a degree
    // short of targetRotation, which still holds the value from the last pass.
    EXPECT_EQ(p.lookTarget.get(), nullptr);
    EXPECT_LT(std::fabs(toEuler(p.playerMovement->rotation()).y - toEuler(p.targetRotation).y),
              1.0f);
}

}  // namespace sl::test
