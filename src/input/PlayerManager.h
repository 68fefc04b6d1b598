// The owner of the three characters of a level and of what the player's finger does to them:
// which character is selected, which taps are accepted, the permissions set by messages and
// checkpoints, the counters the characters and buttons report to, and the tap pipeline that
// turns a press on the screen into one action.
#pragma once

#include <array>
#include <vector>

#include "input/Lerp.h"
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class Breakable;
class DoorPiece;
class Camera;
class CameraMaster;
class GameManager;
class Player;
class Waypoint;

// Which characters may be selected: character n is flag 2^n.
enum class Players { Player1_Green = 2, Player2_Blue = 4, Player3_Orange = 8, All = 14 };

class PlayerManager : public Component {
public:
    enum class TapModes { normal = 0, door = 1, justBreakables = 2, noInput = 3 };

    static Ref<PlayerManager> Instance;
    Ref<GameManager> gameManager;
    float playerSpeed = 3.5f;
    Ref<Camera> camera;
    Ref<CameraMaster> cameraMaster;
    std::array<Ref<Player>, 4> player;
    Ref<Waypoint> targetWaypoint;
    int activePlayer = 0;
    int playersMoving = 0;
    int playersOnCheckPointButtons = 0;
    int playersOnDoorButtons = 0;
    bool checkpoint_canMovePlayers = true;
    Players popup_canSwitchPlayers = Players::All;
    bool popup_canMovePlayers = true;
    TapModes tapMode = TapModes::normal;
    LayerMask waypointMask;
    LayerMask playerMask;
    LayerMask breakableMask;
    LayerMask doorPieceMask;
    float holdTime = 0.25f;
    float timer = 0;
    Vec2 fp{0, 0};
    Vec2 cp{0, 0};
    Vec2 lp{0, 0};
    Vec3 tapLocation{0, 0, 0};
    bool notHeld = true;
    Ref<Player> playerHit;
    Ref<Player> playerNope;
    Ref<Breakable> breakableHit;
    Ref<DoorPiece> doorHit;
    Vec2 tapAdjustments{0, 0};
    Lerp cameraRelease;
    Quat cameraReleaseStartRotation = identityRotation();
    Curve cameraReleaseCurve = Curve::linear();
    bool camInTransition = false;

    bool CamInTransition() const { return camInTransition; }
    void CamInTransition(bool value);

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroy() override;

    void ResetSettings();
    void SwitchPlayer(int pNum);
    void SwitchTapMode(TapModes targetTapMode);
    void SwitchTapMode(TapModes targetTapMode, float waitTime);
    Sequence WaitAndSwitchTapMode(TapModes targetTapMode, float waitTime);
    // All three stand still on their checkpoint pads: count the stage, send the runes off and
    // move the camera on.
    Sequence CheckpointReachedRune();
    void StopLevel();

private:
    void StartCameraRelease(float duration);
    void StepCameraRelease();

    // The tap pipeline.
    void CheckForTap();
    void RaycastTouchDown();
    void TapHeld();
    void TapReleased();
    void SearchForWaypoint();
    Player* PlayerOnHit(GameObject* hit) const;
    Player* ActivePlayer() const;

    bool isInstance_ = false;
};

}  // namespace sl
