// A character's state; values 5 to 20 double as the kind of step into a route tile, which the
// path search stores per option and the tile actions replay. The board owns it, so that the
// route search names its steps without depending on the characters; Player aliases it as
// Player::PlayerStates. Registered (as "Player.PlayerStates") with the board's types.
#pragma once

namespace sl {

enum class PlayerStates {
    Sitting = 0,
    Sitting_Boosting = 1,
    Idle = 2,
    LaserIdle = 3,
    Walking = 4,
    Teleport = 5,
    JumpToNext = 6,
    HopDown = 7,
    HopUp = 8,
    HopOver = 9,
    LadderUp1 = 10,
    LadderUp2 = 11,
    LadderDown1 = 12,
    LadderDown2 = 13,
    LadderUp1_IntoBoosted = 14,
    LadderUp2_IntoBoosted = 15,
    LadderDown1_IntoBoosted = 16,
    LadderDown2_IntoBoosted = 17,
    BoostUp = 18,
    BoostDown = 19,
    BoostUp_IntoBoosted = 20,
    LeverPull = 21,
    LeverPull_FromBoosted = 22,
    AtDoor_InGame = 23,
};

}  // namespace sl
