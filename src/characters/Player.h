// One character: its route over the tiles, the walk along it, the tile it is attached to, what
// it faces, and what happens when it stops. The steps that are not plain walks (hops, ladders,
// boosts, teleports, levers) run as timed sequences on the character.
#pragma once

#include <string>
#include <vector>

#include "board/PlayerStates.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class Door;
class GameObject;
class PlayerAppearance;
class Transform;
class WalkTarget;
class Waypoint;
class WaypointGlobals;

class Player : public Component {
public:
    using PlayerStates = sl::PlayerStates;
    enum class MovementTypes {
        normalMovement = 0,
        stopAtCurrentTile = 1,
        stopAtNextTile = 2,
        noMovement = 3,
    };
    enum class RotationTypes { lookAtTarget = 0, lookAwayFromTarget = 1, lookAtCamera = 2 };

    int playerNumber = 0;
    float canMoveTime = 0;
    Ref<Transform> headJoint;
    Ref<Transform> shadowJoint;
    Ref<Transform> playerMovement;
    Ref<GameObject> button;
    Ref<PlayerAppearance> playerAppearance;
    Ref<Animator> anim;
    Ref<WalkTarget> walkTarget;
    Vec3 desiredOffset{0, 0, 0};
    Quat offsetRot = identityRotation();
    bool hasMoved = false;
    Quat targetRotation = identityRotation();
    Ref<Transform> lookTarget;
    RotationTypes rotationType = RotationTypes::lookAtTarget;
    PlayerStates playerState = PlayerStates::Sitting;
    MovementTypes movementType = MovementTypes::normalMovement;
    bool moveComplete = true;
    bool canControl = true;
    bool boostedMode = false;
    std::vector<Ref<Waypoint>> thePath;
    Ref<Waypoint> currentWaypoint;
    Ref<Waypoint> nextWaypoint;
    Ref<Waypoint> previousWaypoint;
    std::string boostAction;
    bool tileActionInUse = false;
    bool moveFinishedSetOnce = false;
    bool moveStartedSetOnce = false;
    float speed = 3.5f;
    Ref<Waypoint> master;
    std::vector<Ref<Player>> myBooster;
    std::string LaserOpenSound;
    std::string LaserCloseSound;

    Waypoint* NextWaypoint() const;
    Waypoint* TargetWaypoint() const;
    Waypoint* Master() const { return master.get(); }
    void Master(Waypoint* value);

    void onFrame() override;

    void ResetPlayer();
    void StopLevel();
    void PathRequest(Waypoint* targetWaypoint);
    void StopCurrentMove(bool immediate);
    void SwitchPlayerState(PlayerStates targetState, bool instant);
    void SwitchRotationType(RotationTypes targetType, Transform* target);
    void GetNeededRotation();
    void SwitchMovementType(MovementTypes target);
    void SwitchMovementType(MovementTypes target, const Vec3& offset);
    void SwitchMovementType(MovementTypes target, Transform* follow);
    void MoveCharacter();
    bool NextTileSafe() const;
    bool CheckPathDistance() const;
    Sequence PauseCanControl(float theTime);
    void Nope();
    // A tap marker from the interface's pool, following the given object.
    void CreateTarget(Transform* followObject);

    // Tile actions.
    void WaypointAction();
    Sequence TileAction(PlayerStates option);
    Sequence WaitForAnimation(float percentComplete);
    void LastWaypointActions();
    void CollapseBridge();
    void UseBooster(bool use);
    void LockBooster(bool locked);
    Sequence Sitting_Into();
    Sequence Sitting_OutOf();
    Sequence OpenLaserPlatforms(bool open);
    Sequence PlayerNope();

private:
    bool OnDoorButton() const;
    Door* LevelDoor() const;
    // The target of the rune over this character's own pad, while the pad is awake.
    Transform* OwnRuneTarget() const;
    // Facing rule for a resting character: its checkpoint rune, else the camera.
    void FaceRuneOrCamera();
    // The per-frame branches of a character whose route is empty.
    void SettleOrRelocate();
    void ArrivalSettled();
    // Cuts the route after the reached tile, clearing the dropped reservations.
    void CutRoute(size_t keep);
    void HoldMovement(MovementTypes type);
    void SetSpeedFactor(float factor);
    void SetAnimBool(const char* name, bool value);
    Sequence ClimbApproach(int h);
    Sequence ClimbFinish(const char* useBool);
    Sequence LeverEnd();
    void StepEnd();
    bool AnimationReached(float percentComplete) const;
    WaypointGlobals* CurrentGlobals() const;
    Transform* MainCameraTransform() const;
};

}  // namespace sl
