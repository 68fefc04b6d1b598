/*
 * Walks a character over the board, tile by tile. PathRequest fills thePath, onFrame starts the
 * walk, MoveCharacter moves the body, and WaypointAction runs at each arrival to hand over tiles
 * and choose the next step. A step that is not a plain walk runs as a TileAction sequence, and
 * while tileActionInUse is set that sequence decides when the arrival comes. With the route used
 * up, SettleOrRelocate sends the character on or lets ArrivalSettled end the move. Characters
 * share tiles through playerUsing, playerPathUsing and walkable on the tile's globals, so a change
 * to one claim affects the others' routes.
 */
#include "characters/Player.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "board/Pathfinder.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/WalkTarget.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "checkpoints/Rune.h"
#include "door/Door.h"
#include "effects/ObjectPooler.h"
#include "flow/GameManager.h"
#include "input/PlayerAppearance.h"
#include "input/PlayerManager.h"
#include "mechanisms/CollapseBridge.h"
#include "mechanisms/GroundButton.h"
#include "mechanisms/GroundButtonCheckpoint.h"
#include "mechanisms/GroundButtonDoor.h"
#include "mechanisms/LaserPlatform.h"
#include "mechanisms/Moveable.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "ui/CameraUI.h"
#include "ui/UIFollowObject.h"

namespace sl {

namespace {

using TileType = Waypoint::TileType;

bool isTile(const Waypoint* w, TileType t) {
    return w && w->tileOption == t;
}

bool isUnpulledLever(const Waypoint* w) {
    return isTile(w, TileType::Lever) && !w->activated;
}

Vec3 positionOf(const Waypoint* w) {
    return w->transform().position();
}

// Falls back to 3.5 units a second when there is no player manager.
float playerSpeed() {
    return PlayerManager::Instance ? PlayerManager::Instance->playerSpeed : 3.5f;
}

bool walkTargetsOn() {
    return GameManager::Instance && GameManager::Instance->useWalkTargets;
}

void playSound(const std::string& path) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(path);
}

// The character of that number in the manager's table, if any.
Player* playerNumbered(int n) {
    PlayerManager* pm = PlayerManager::Instance.get();
    // Character numbers start at 1, because 0 in playerUsing means that nobody holds the tile. A
    // table of four entries therefore serves numbers 1 to 3, and slot 0 is never handed out.
    if (!pm || n < 1 || n >= static_cast<int>(pm->player.size())) return nullptr;
    return pm->player[static_cast<size_t>(n)].get();
}

// Depends on the order of the enumerators: the step kinds must stay together between Teleport and
// BoostUp_IntoBoosted.
bool isStepKind(PlayerStates s) {
    const int v = static_cast<int>(s);
    return v >= static_cast<int>(PlayerStates::Teleport) &&
           v <= static_cast<int>(PlayerStates::BoostUp_IntoBoosted);
}

}  // namespace

Waypoint* Player::NextWaypoint() const {
    return thePath.empty() ? nullptr : thePath.front().get();
}

Waypoint* Player::TargetWaypoint() const {
    return thePath.empty() ? nullptr : thePath.back().get();
}

// Makes the root follow a tile while the body and the tap target stay where they are in the world.
// onFrame then copies the tile's motion to the root each frame, which is how a platform carries
// the character. A null value just clears master, and onFrame stays idle until a tile is adopted
// again.
void Player::Master(Waypoint* value) {
    Transform& root = transform();
    Vec3 buttonPosition{0, 0, 0};
    Quat buttonRotation = identityRotation();
    if (button) {
        buttonPosition = button->transform().position();
        buttonRotation = button->transform().rotation();
    }
    const Vec3 movementPosition = playerMovement ? playerMovement->position() : root.position();
    if (value) {
        // Remembering the tile's rotation makes later turns relative to the moment of adoption. A
        // tile adopted at a yaw of 90 degrees gives the root no turn, and if the tile later stands
        // at 120 the root turns by 30.
        offsetRot = value->transform().rotation();
        root.setPositionAndRotation(value->transform().position(),
                                    value->transform().rotation() * glm::inverse(offsetRot));
    }
    // Put back after the root has moved, since moving the root would otherwise take the body along
    // and make it jump.
    if (playerMovement) playerMovement->setPosition(movementPosition);
    if (button) button->transform().setPositionAndRotation(buttonPosition, buttonRotation);
    master = value;
}

WaypointGlobals* Player::CurrentGlobals() const {
    return currentWaypoint ? currentWaypoint->globals.get() : nullptr;
}

Transform* Player::MainCameraTransform() const {
    Camera* cam = Camera::main(world());
    return cam ? &cam->transform() : nullptr;
}

void Player::SetAnimBool(const char* name, bool value) {
    if (anim) anim->setBool(name, value);
}

void Player::onFrame() {
    // Nothing happens before the character stands on a tile.
    if (!master || !currentWaypoint) return;
    // Follow the master (a platform carries the character).
    transform().setPositionAndRotation(master->transform().position(),
                                       master->transform().rotation() * glm::inverse(offsetRot));
    // Walk the route once the character may move; at its start the first step is taken.
    if (!thePath.empty()) {
        // A seated character keeps its route but does not walk it until Sitting_OutOf has changed
        // the state to Idle.
        if (canMoveTime < time().time && playerState != PlayerStates::Sitting) {
            // Runs once at the start of a move. ArrivalSettled takes this count off playersMoving
            // again and re-arms the flag for the next move.
            if (moveStartedSetOnce) {
                if (CameraUI* ui = CameraUI::Instance.get()) ui->UndoInteractable(false);
                hasMoved = true;
                if (PlayerManager::Instance) PlayerManager::Instance->playersMoving += 1;
                moveComplete = false;
                WaypointAction();
                moveFinishedSetOnce = true;
                moveStartedSetOnce = false;
            }
            // A cut at the first arrival can leave nothing to walk; the arrival runs next frame.
            if (!thePath.empty()) MoveCharacter();
        }
    } else if (!tileActionInUse) {
        // Reached on each frame with no route left. While a tile action is still playing, settling
        // waits for it to finish.
        SettleOrRelocate();
    }
    // Turning.
    if (!playerMovement) return;
    const float dt = time().deltaTime;
    switch (rotationType) {
        case RotationTypes::lookAtTarget:
        case RotationTypes::lookAwayFromTarget:
            if (lookTarget) {
                Vec3 p = lookTarget->position();
                // Taking the body's own height makes the turn a pure yaw, so the character does
                // not tilt towards higher or lower tiles.
                p.y = playerMovement->position().y;
                // Nearer than a tenth of a unit the direction is too short to be steady, so the
                // last rotation stays.
                if (distance(playerMovement->position(), p) > 0.1f) {
                    const Vec3 dir = rotationType == RotationTypes::lookAtTarget
                                         ? p - playerMovement->position()
                                         : playerMovement->position() - p;
                    targetRotation = lookRotation(dir);
                    // Each frame covers a share of the angle still left: a frame of 0.02 seconds
                    // covers 0.3 of it.
                    playerMovement->setRotation(
                        slerp(playerMovement->rotation(), targetRotation, dt * 15.0f));
                }
            }
            break;
        case RotationTypes::lookAtCamera:
            if (lookTarget) {
                // The goal was fixed by SwitchRotationType, so a camera that moves on is not
                // followed. A frame of 0.02 seconds covers 0.16 of the remaining angle, slower
                // than the turns while walking.
                playerMovement->setRotation(
                    slerp(playerMovement->rotation(), targetRotation, dt * 8.0f));
                const float yaw = toEuler(playerMovement->rotation()).y;
                const float targetYaw = toEuler(targetRotation).y;
                // Within one degree the turn counts as done, and dropping the target ends the work
                // on later frames.
                if (std::fabs(yaw - targetYaw) < 1.0f) lookTarget = nullptr;
            }
            break;
    }
}

// Decides what a character without a route does, in a fixed order: leave a collapse bridge, leave
// a tile it does not hold or a portal, and otherwise end the move.
void Player::SettleOrRelocate() {
    WaypointGlobals* g = CurrentGlobals();
    // A character never stays on a collapse bridge.
    if (isTile(currentWaypoint.get(), TileType::CollapseBridge)) {
        // Must come before the request below, because it sets stopTarget to the end of the bridge
        // that the character is heading for.
        CollapseBridge();
        // The sl:: prefix is needed here, as inside Player the plain name means the method.
        sl::CollapseBridge* bridge =
            currentWaypoint->gameObject().parent()
                ? currentWaypoint->gameObject().parent()->getComponent<sl::CollapseBridge>()
                : nullptr;
        if (bridge && bridge->stopTarget) PathRequest(bridge->stopTarget.get());
        return;
    }
    // Another character's tile or a portal: walk on to the nearest free tile.
    if ((g && g->playerUsing != playerNumber) || isTile(currentWaypoint.get(), TileType::Portal)) {
        std::vector<Ref<Waypoint>> route;
        if (Pathfinder::pathfinder)
            route =
                Pathfinder::pathfinder->FindPathToEmptyTile(currentWaypoint.get(), playerNumber);
        // With no free tile in reach the character settles where it is.
        if (!route.empty()) {
            thePath = std::move(route);
            for (const Ref<Waypoint>& w : thePath)
                if (w && w->globals) w->globals->playerPathUsing = playerNumber;
            // In the middle of a move moveStartedSetOnce is still false, so onFrame would not take
            // the first step. It is taken here, and the walk stays part of the same move without
            // being counted again.
            WaypointAction();
            return;
        }
    }
    // Arrived for good.
    if (moveFinishedSetOnce) ArrivalSettled();
}

// Ends a move once. The pose and facing are settled first, then the flags are turned round for the
// next move, and last comes the shared count, whose fall to zero may open the door, finish the
// stage or store a restore point.
void Player::ArrivalSettled() {
    PlayerManager* pm = PlayerManager::Instance.get();
    // A door button holds the character in its door stance.
    playerState = PlayerStates::Idle;
    if (OnDoorButton()) SwitchPlayerState(PlayerStates::AtDoor_InGame, false);
    // A character resting on its own checkpoint pad faces the pad's rune.
    if (Transform* rune = OwnRuneTarget()) SwitchRotationType(RotationTypes::lookAtTarget, rune);
    // A character that is not the selected one closes its laser platforms and sits down.
    if (pm && pm->activePlayer != 0 && pm->activePlayer != playerNumber &&
        playerState != PlayerStates::AtDoor_InGame) {
        // Characters on a door button are exempt, as they must keep the door stance set just
        // above.
        startSequence(OpenLaserPlatforms(false));
        startSequence(Sitting_Into());
    }
    // The move is over.
    moveComplete = true;
    SetAnimBool("Walk", false);
    moveFinishedSetOnce = false;
    moveStartedSetOnce = true;
    if (walkTargetsOn() && walkTarget) walkTarget->HideTarget();
    // The last character to stop stores a restore point of the stage.
    if (pm) {
        pm->playersMoving -= 1;
        if (pm->playersMoving == 0) {
            // Three characters on door buttons come first, then three on checkpoint buttons. A
            // restore point is stored when neither holds, so an undo point is not taken of a stage
            // that is just ending.
            if (pm->playersOnDoorButtons == 3) {
                if (Door* door = LevelDoor()) door->startSequence(door->OpenDoor());
            } else if (pm->playersOnCheckPointButtons == 3) {
                pm->startSequence(pm->CheckpointReachedRune());
            } else if (time().timeSinceLevelLoad > 1.0 && CheckpointManager::Instance) {
                if (Checkpoint* c = CheckpointManager::Instance->CurrentCheckpoint()) {
                    c->SaveRestorePoint();
                    // A single restore point leaves nothing earlier to return to, so undo is
                    // offered from the second one on.
                    if (CameraUI* ui = CameraUI::Instance.get(); ui && c->restorePoints.size() > 1)
                        ui->UndoInteractable(true);
                }
            }
        }
    }
    LastWaypointActions();
}

// Moves the body for one frame according to movementType. In the hold types the target is a tile
// plus desiredOffset, which lets a sequence park the body beside a tile.
void Player::MoveCharacter() {
    // The tap target follows the shadow joint.
    if (button) {
        if (shadowJoint) button->transform().setPosition(shadowJoint->position());
        if (currentWaypoint)
            button->transform().setRotation(currentWaypoint->transform().rotation());
    }
    if (!playerMovement) return;
    const float step = speed * time().deltaTime;
    switch (movementType) {
        case MovementTypes::normalMovement: {
            if (thePath.empty() || !thePath.front()) return;
            Waypoint* next = thePath.front().get();
            const Vec3 target = positionOf(next);
            // moveTowards does not pass its target, so a long frame still ends on the tile. At
            // speed 3.5 and a frame of 0.02 seconds the body advances 0.07 units.
            playerMovement->setPosition(moveTowards(playerMovement->position(), target, step));
            const float dist = distance(playerMovement->position(), target);
            // Half a unit before the tile the root changes over to it, so that a moving tile
            // already carries the body for the rest of the step.
            if (dist < 0.5f && master.get() != next) Master(next);
            // During a tile action the arrival is left to StepEnd. Taking it here too would
            // advance the route twice for one step.
            if (dist < 0.045f && !thePath.empty() && !tileActionInUse) WaypointAction();
            break;
        }
        case MovementTypes::stopAtCurrentTile: {
            if (!currentWaypoint) return;
            const Vec3 target = positionOf(currentWaypoint.get()) + desiredOffset;
            if (playerMovement->position() != target)
                playerMovement->setPosition(moveTowards(playerMovement->position(), target, step));
            break;
        }
        case MovementTypes::stopAtNextTile: {
            if (!nextWaypoint) return;
            const Vec3 target = positionOf(nextWaypoint.get()) + desiredOffset;
            if (playerMovement->position() != target)
                playerMovement->setPosition(moveTowards(playerMovement->position(), target, step));
            // Measured to the tile and not to the offset target. A climb parks the body at least
            // one unit away from the tile, so the changeover does not happen here and ClimbFinish
            // makes it.
            if (distance(playerMovement->position(), positionOf(nextWaypoint.get())) < 0.5f &&
                master != nextWaypoint)
                Master(nextWaypoint.get());
            break;
        }
        case MovementTypes::noMovement:
            break;
    }
}

// Plans a route to a tile and reserves it. A standing character starts at its own tile, while a
// moving one drops the rest of its route and plans again from the tile it is heading for, so that
// it never turns back between two tiles.
void Player::PathRequest(Waypoint* targetWaypoint) {
    Pathfinder* pf = Pathfinder::pathfinder.get();
    // A standing character plans from its own tile.
    if (thePath.empty()) {
        if (pf && currentWaypoint)
            thePath = pf->FindPath(currentWaypoint.get(), targetWaypoint, playerNumber);
    } else {
        // Re-planning while moving: the new route starts at the tile being walked to.
        Ref<Waypoint> start = thePath.front();
        // Runs from the back so that erasing leaves the remaining indices valid. The front tile
        // keeps its mark, because the character is still on its way there.
        for (size_t i = thePath.size(); i-- > 0;) {
            if (i > 0 && thePath[i] && thePath[i]->globals)
                thePath[i]->globals->playerPathUsing = 0;
            thePath.erase(thePath.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (pf && start) thePath = pf->FindPath(start.get(), targetWaypoint, playerNumber);
        // Without a new route the step under way is still completed, and the character stops on
        // that tile.
        if (thePath.empty()) thePath.push_back(start);
    }
    // Concerns a standing character: the branch above puts the start tile back, so a moving one
    // has at least one step left.
    if (thePath.empty()) {
        // No route: the character refuses.
        startSequence(PlayerNope());
        if (walkTargetsOn() && walkTarget && walkTarget->gameObject().activeSelf())
            walkTarget->HideTarget();
    } else if (thePath.back().get() == targetWaypoint) {
        // A route to the very tile: mark it and answer the tap.
        if (walkTargetsOn() && walkTarget && targetWaypoint) {
            walkTarget->ShowTarget();
            WaypointGlobals* tg = targetWaypoint->globals.get();
            walkTarget->FollowTarget(tg && tg->groundTarget ? tg->groundTarget.get()
                                                            : &targetWaypoint->transform());
        }
        playSound("event:/SFX/InGame/Tap");
    }
    // The route's tiles are this character's until it has walked them.
    for (const Ref<Waypoint>& w : thePath)
        if (w && w->globals) w->globals->playerPathUsing = playerNumber;
}

// Drops steps from the far end until keep of them remain, and frees the path mark of each. A route
// of four tiles with keep 1 loses three, and keep 0 empties it.
void Player::CutRoute(size_t keep) {
    while (thePath.size() > keep) {
        if (thePath.back() && thePath.back()->globals) thePath.back()->globals->playerPathUsing = 0;
        thePath.pop_back();
    }
}

void Player::StopCurrentMove(bool immediate) {
    // One step is kept for an ordinary stop, so the character finishes on a tile. An immediate
    // stop keeps none, unless a tile action is running, which still needs its target at the front
    // of the route.
    const size_t keep = !immediate ? 1 : (tileActionInUse ? 1 : 0);
    CutRoute(keep);
}

// Tests whether something on the blocking layers stands between the current tile and the front of
// the route. WaypointAction asks after it has moved on a tile, so the step tested is the coming
// one.
bool Player::NextTileSafe() const {
    // A portal step or no step left is always safe.
    if (thePath.empty() || !thePath.front() ||
        thePath.front()->moveMethod == PlayerStates::Teleport)
        return true;
    if (!currentWaypoint) return true;
    // Rays a quarter unit above the tiles along the step: up and across, or across and down.
    const Vec3 a = positionOf(currentWaypoint.get()) + Vec3(0, 0.25f, 0);
    const Vec3 b = positionOf(thePath.front().get()) + Vec3(0, 0.25f, 0);
    const Vec3 d = b - a;
    const LayerMask mask =
        Pathfinder::pathfinder ? Pathfinder::pathfinder->waypointBlockMask : LayerMask{};
    PhysicsWorld& physics = world().system<PhysicsWorld>();
    RaycastHit hit;
    auto blocked = [&](const Vec3& from, const Vec3& dir, float length) {
        // A zero direction cannot be normalized, and a step straight up or down has no horizontal
        // part. Such a ray counts as free.
        if (glm::length(dir) <= 0.0f) return false;
        return physics.raycast(from, glm::normalize(dir), hit, length, mask);
    };
    const Vec3 flat(d.x, 0, d.z);
    // A step of (1, 1, 0) sends a ray one unit up from the current tile, and then one unit across
    // at the height of the next.
    if (d.y > 0.6f) {
        if (blocked(a, Vec3(0, 1, 0), d.y)) return false;
        if (blocked(a + Vec3(0, d.y, 0), flat, 1.0f)) return false;
    } else if (d.y < 0.6f) {
        if (blocked(a, flat, 1.0f)) return false;
        // Applies to small rises alone. For a level step or a step down, the ray across at the
        // current height is the whole test.
        if (d.y > 0.0f && blocked(b, Vec3(0, -1, 0), d.y)) return false;
    } else {
        // A rise of exactly 0.6 falls to neither case above and is tested with one straight ray.
        if (blocked(a, d, glm::length(d))) return false;
    }
    return true;
}

// Compares the real offsets of the next two steps with those stored on the tiles, to notice a tile
// that has moved since the route was planned. With a stored offset of (1, 0, 0), a platform that
// has sunk by 0.5 differs by more than 0.25 in height and fails. Later steps are tested as the
// character gets closer.
bool Player::CheckPathDistance() const {
    auto matches = [](const Vec3& actual, const Vec3& expected) {
        return std::fabs(actual.x - expected.x) <= 0.25f &&
               std::fabs(actual.y - expected.y) <= 0.25f &&
               std::fabs(actual.z - expected.z) <= 0.25f;
    };
    if (!thePath.empty() && thePath[0] && currentWaypoint) {
        const Vec3 actual = positionOf(thePath[0].get()) - positionOf(currentWaypoint.get());
        if (!matches(actual, thePath[0]->nextTilePosition)) return false;
    }
    if (thePath.size() >= 2 && thePath[0] && thePath[1]) {
        const Vec3 actual = positionOf(thePath[1].get()) - positionOf(thePath[0].get());
        if (!matches(actual, thePath[1]->nextTilePosition)) return false;
    }
    return true;
}

// Sets the state together with its facing and pose. The four handled states each write all three
// pose flags, so the pose before is cleared whichever it was. With instant the clip is played
// directly as well. Other states are stored and leave facing and animator untouched.
void Player::SwitchPlayerState(PlayerStates targetState, bool instant) {
    playerState = targetState;
    switch (targetState) {
        case PlayerStates::Sitting:
            FaceRuneOrCamera();
            if (instant && anim) anim->play("Sitting_Idle", 0, 0.0f);
            SetAnimBool("DoorMode", false);
            SetAnimBool("Laser", false);
            SetAnimBool("Sitting", true);
            break;
        case PlayerStates::Idle:
            FaceRuneOrCamera();
            if (instant && anim) anim->play("Idle", 0, 0.0f);
            SetAnimBool("DoorMode", false);
            SetAnimBool("Laser", false);
            SetAnimBool("Sitting", false);
            break;
        case PlayerStates::AtDoor_InGame:
            if (const WaypointGlobals* g = CurrentGlobals();
                g && g->myButton && g->myButton->buttonDoor)
                if (LineRenderer* ring = g->myButton->buttonDoor->innerLine.get())
                    SwitchRotationType(RotationTypes::lookAtTarget, &ring->transform());
            if (instant && anim) anim->play("DoorUnlockIdle", 0, 1.0f);
            SetAnimBool("DoorMode", true);
            SetAnimBool("Laser", false);
            SetAnimBool("Sitting", false);
            break;
        case PlayerStates::LaserIdle:
            SwitchRotationType(RotationTypes::lookAtCamera, MainCameraTransform());
            if (instant && anim) anim->play("LaserIdle", 0, 0.0f);
            SetAnimBool("DoorMode", false);
            SetAnimBool("Laser", true);
            SetAnimBool("Sitting", false);
            break;
        default:
            break;
    }
}

bool Player::OnDoorButton() const {
    const WaypointGlobals* g = CurrentGlobals();
    return g && g->myButton && g->myButton->buttonDoor;
}

// The level's door sits on the last checkpoint, and null comes back if that object carries no
// Door.
Door* Player::LevelDoor() const {
    CheckpointManager* cm = CheckpointManager::Instance.get();
    if (!cm || cm->checkpoints.empty() || !cm->checkpoints.back()) return nullptr;
    return cm->checkpoints.back()->getComponent<Door>();
}

// Null unless the tile's button belongs to a checkpoint, is meant for this character and is not
// inactive. FaceRuneOrCamera takes null as the sign to face the camera.
Transform* Player::OwnRuneTarget() const {
    const WaypointGlobals* g = CurrentGlobals();
    const GroundButton* b = g ? g->myButton.get() : nullptr;
    if (!b || !b->buttonCheckpoint || b->player != playerNumber ||
        b->currentState == GroundButton::ButtonStates::inactive)
        return nullptr;
    const Rune* rune = b->buttonCheckpoint->rune.get();
    return rune ? rune->runeTarget.get() : nullptr;
}

void Player::FaceRuneOrCamera() {
    if (Transform* rune = OwnRuneTarget())
        SwitchRotationType(RotationTypes::lookAtTarget, rune);
    else
        SwitchRotationType(RotationTypes::lookAtCamera, MainCameraTransform());
}

void Player::SwitchRotationType(RotationTypes targetType, Transform* target) {
    // Characters keep their start facing until they first move.
    if (!hasMoved) return;
    // Stored before the type is compared, so a walking character gets its new target even though
    // it goes on looking at targets.
    lookTarget = target;
    // Staying in lookAtCamera keeps the rotation chosen earlier, so repeated calls do not draw a
    // new random angle and make the character fidget.
    if (targetType == rotationType) return;
    rotationType = targetType;
    if (targetType != RotationTypes::lookAtCamera || !target || !playerMovement) return;
    Vec3 p = target->position();
    p.y = playerMovement->position().y;
    const Quat look = lookRotation(p - playerMovement->position());
    // Characters face the camera loosely, up to fifty degrees to either side: a direct yaw of 180
    // with an offset of 30 becomes 210.
    const int offset = world().random().range(-50, 50);
    targetRotation = fromEuler(toEuler(look) + Vec3(0, static_cast<float>(offset), 0));
}

// Looks at the step ahead, so it must run after the reached tile has left the route. On a ladder
// or boost down the character climbs backwards and faces away from the tile. An empty route leaves
// the facing alone.
void Player::GetNeededRotation() {
    if (thePath.empty() || !thePath.front()) return;
    const PlayerStates m = thePath.front()->moveMethod;
    const bool backsDown = m == PlayerStates::LadderDown1 || m == PlayerStates::LadderDown2 ||
                           m == PlayerStates::LadderDown1_IntoBoosted ||
                           m == PlayerStates::LadderDown2_IntoBoosted ||
                           m == PlayerStates::BoostDown;
    SwitchRotationType(backsDown ? RotationTypes::lookAwayFromTarget : RotationTypes::lookAtTarget,
                       &thePath.front()->transform());
}

void Player::SwitchMovementType(MovementTypes target) {
    movementType = target;
    desiredOffset = Vec3(0, 0, 0);
}

void Player::SwitchMovementType(MovementTypes target, const Vec3& offset) {
    movementType = target;
    desiredOffset = offset;
}

// Unlike the other two overloads, this one leaves desiredOffset as it was.
void Player::SwitchMovementType(MovementTypes target, Transform* follow) {
    (void)follow;
    movementType = target;
}

// Control returns after the wait. If the sequence is stopped before that, canControl stays off
// until ResetPlayer sets it again.
Sequence Player::PauseCanControl(float theTime) {
    canControl = false;
    co_await waitSeconds(theTime);
    canControl = true;
}

void Player::CreateTarget(Transform* followObject) {
    CameraUI* ui = CameraUI::Instance.get();
    GameObject* marker = ui && ui->tapTargetPool ? ui->tapTargetPool->GetPooledObject() : nullptr;
    // Without the interface, its pool or a pooled object to hand out, the tap goes unmarked.
    if (!marker) return;
    marker->setActive(true);
    if (UIFollowObject* f = marker->getComponent<UIFollowObject>()) f->FollowObject(followObject);
}

void Player::Nope() {
    startSequence(PlayerNope());
}

// Puts the character on its start tile with its working state cleared. The tile has to be found
// first, since the claim, the root, the facing and the entry animation below all take it from
// currentWaypoint.
void Player::ResetPlayer() {
    // Forget the route, the boosters and any hold on control.
    boostAction = "BoostAction";
    myBooster.clear();
    thePath.clear();
    moveComplete = true;
    canControl = true;
    // Stand on the start tile of the stage, this character's own or the first free one.
    CheckpointManager* cm = CheckpointManager::Instance.get();
    Checkpoint* cp = cm ? cm->CurrentCheckpoint() : nullptr;
    if (cp) {
        Waypoint* own = nullptr;
        for (const Ref<Waypoint>& w : cp->waypoints)
            if (w && w->globals && w->globals->playerSpecificTile == playerNumber) {
                own = w.get();
                break;
            }
        // Shared door tiles name nobody: take the first free one.
        if (!own)
            for (const Ref<Waypoint>& w : cp->waypoints)
                if (w && w->globals && w->globals->playerSpecificTile == 0 &&
                    w->globals->playerUsing == 0) {
                    own = w.get();
                    break;
                }
        // With no matching tile, or no checkpoint, the character stays with the tile it had.
        if (own) currentWaypoint = own;
    }
    if (!currentWaypoint) return;
    // Claimed at once, because another character looking for a free shared tile skips those whose
    // playerUsing is set. Characters reset one after another thus get different tiles.
    if (currentWaypoint->globals) currentWaypoint->globals->playerUsing = playerNumber;
    Master(currentWaypoint.get());
    // Master keeps the body at its old place in the world, so it is brought onto the tile
    // afterwards.
    if (playerMovement) playerMovement->setLocalPosition(Vec3(0, 0, 0));
    // With both flags set, an empty route runs ArrivalSettled on a coming frame, and the first
    // route after that is started as a new move.
    moveFinishedSetOnce = true;
    moveStartedSetOnce = true;
    // Face along the tile, a quarter turn off its yaw.
    if (playerMovement)
        playerMovement->setRotation(
            fromEuler(toEuler(currentWaypoint->transform().rotation()) - Vec3(0, 90, 0)));
    // Seated, keeping its start facing; the animator starts over.
    playerState = PlayerStates::Sitting;
    // Until the first walk sets this again, SwitchRotationType ignores requests, which protects
    // the facing set above.
    hasMoved = false;
    // Done before the entry parameters are set below, so that starting over cannot wipe them.
    if (anim) {
        anim->play("Wait_For_Parameters");
        anim->rebind();
    }
    // The entry animation of the game's state: walking in at a level's start, the victory
    // pose in the outro, idling in the credits.
    if (GameManager* gm = GameManager::Instance.get(); gm && anim) {
        switch (gm->GameState()) {
            case GameManager::GameStates::InGame:
                anim->setBool("Walk", false);
                // Walking in belongs to the level's very start. At a later checkpoint the
                // character is simply there.
                if (gm->CurrentCheckpoint != 0) {
                    anim->setInteger("EntryClip", 0);
                    anim->setBool("UseWalkIn", false);
                } else {
                    anim->setInteger("EntryClip", currentWaypoint->globals
                                                      ? currentWaypoint->globals->animClip
                                                      : 0);
                    anim->setBool("UseWalkIn", true);
                }
                break;
            case GameManager::GameStates::Outro:
                anim->setBool("Sitting", false);
                anim->setInteger("Victory", playerNumber);
                break;
            case GameManager::GameStates::Credits:
                anim->play("Idle", 0, world().random().range(0.0f, 1.0f));
                anim->setBool("Sitting", false);
                break;
            default:
                break;
        }
    }
    // No climb, boost or hold left over.
    LockBooster(false);
    tileActionInUse = false;
    boostedMode = false;
    movementType = MovementTypes::normalMovement;
    speed = playerSpeed();
    desiredOffset = Vec3(0, 0, 0);
    if (playerAppearance) playerAppearance->ResetPlayerAppearance();
}

// Without a master onFrame does nothing, so the character stands still until ResetPlayer gives it
// a tile again.
void Player::StopLevel() {
    master = nullptr;
    // Sequences survive scene loads with the character; a restart must not resume them.
    stopAllSequences();
}

// ---- Tile actions ----------------------------------------------------------------------

void Player::WaypointAction() {
    // Runs at each arrival and at the start of a move. The old tile is given up first, then the
    // reached one becomes current and the way ahead is tested, then the next step begins, and
    // platforms, buttons and claims follow. Later parts read what earlier parts set, so the order
    // must stay.
    if (thePath.empty() || !thePath.front()) return;
    // Step onto the next tile of the route.
    previousWaypoint = currentWaypoint;
    // Kept apart because currentWaypoint changes below, while the platform code still needs the
    // tile that was left.
    Waypoint* left = currentWaypoint.get();
    WaypointGlobals* leftGlobals = left ? left->globals.get() : nullptr;
    // Leaving a tile.
    if (left != thePath.front().get()) {
        if (leftGlobals) {
            leftGlobals->playerPathUsing = 0;
            // The tile may be held by another character, as when this one stood on top of it, and
            // that claim must survive.
            if (leftGlobals->playerUsing == playerNumber) leftGlobals->playerUsing = 0;
            if (GroundButton* b = leftGlobals->myButton.get())
                if ((b->player == 0 || b->player == playerNumber) &&
                    b->currentState == GroundButton::ButtonStates::active)
                    b->SwitchButtonState(GroundButton::ButtonStates::activeRelease, false);
        }
        if (isTile(left, TileType::Portal) && playerAppearance)
            playerAppearance->ToggleFakeLighting(false, 0.15f);
    }
    currentWaypoint = thePath.front();
    thePath.erase(thePath.begin());
    // A blocked or moved next tile ends the route on the tile just reached.
    if (!NextTileSafe()) CutRoute(0);
    if (!CheckPathDistance()) CutRoute(0);
    // Left unchanged when the route is empty, so it then still names the tile just reached. The
    // button code below depends on that.
    if (!thePath.empty()) nextWaypoint = thePath.front();
    // Carried by the reached tile, turned to the next one.
    Master(currentWaypoint.get());
    GetNeededRotation();
    // Walk on, or take the next step as a tile action.
    if (!thePath.empty()) {
        // The bridge starts to fall as soon as the character walks on from it. If the route ends
        // here instead, SettleOrRelocate sets it off.
        if (isTile(currentWaypoint.get(), TileType::CollapseBridge)) CollapseBridge();
        if (nextWaypoint->moveMethod == PlayerStates::Walking) {
            playerState = PlayerStates::Walking;
            movementType = MovementTypes::normalMovement;
            desiredOffset = Vec3(0, 0, 0);
            speed = playerSpeed();
            SetAnimBool("Walk", true);
        } else {
            startSequence(TileAction(nextWaypoint->moveMethod));
        }
    } else {
        // The route ends here. A route planned before the arrival branch settles the character
        // is walked from this tile; the hold a climb or hop left would keep it still for good.
        HoldMovement(MovementTypes::normalMovement);
    }
    // Moving platforms.
    WaypointGlobals* reached = currentWaypoint->globals.get();
    // Tells platforms who stands on them. Moving between two tiles of the same platform changes
    // nothing, so the passenger is not taken off and put on again.
    Moveable* leftPlatform = leftGlobals ? leftGlobals->myMoveable.get() : nullptr;
    Moveable* reachedPlatform = reached ? reached->myMoveable.get() : nullptr;
    if (leftPlatform) {
        if (!reachedPlatform) {
            leftPlatform->RemovePlayer(playerNumber, false);
        } else if (reachedPlatform != leftPlatform) {
            leftPlatform->RemovePlayer(playerNumber, false);
            reachedPlatform->AddPlayer(playerNumber, false);
        }
    } else if (reachedPlatform) {
        reachedPlatform->AddPlayer(playerNumber, false);
    }
    // A route that ends on a button presses it.
    WaypointGlobals* nextGlobals = nextWaypoint ? nextWaypoint->globals.get() : nullptr;
    // The next tile is claimed further down, so here playerUsing matches for a tile claimed at the
    // previous arrival, which is the one now reached. Claiming earlier would press a button one
    // step too soon.
    if (nextGlobals)
        if (GroundButton* b = nextGlobals->myButton.get())
            if ((b->player == 0 || b->player == playerNumber) &&
                b->currentState != GroundButton::ButtonStates::inactive &&
                nextGlobals->playerUsing == playerNumber)
                b->SwitchButtonState(GroundButton::ButtonStates::active, false);
    // A portal ahead lights the character as it goes through.
    if (isTile(nextWaypoint.get(), TileType::Portal) && playerAppearance)
        playerAppearance->ToggleFakeLighting(true, 0.25f);
    if (thePath.empty()) return;
    // Claim the next tile, or note whom we climb on.
    if (nextGlobals) {
        if (nextGlobals->playerUsing == 0) {
            // Claimed before the character gets there, so that others already see the tile as
            // taken.
            nextGlobals->playerUsing = playerNumber;
        } else if (Player* other = playerNumbered(nextGlobals->playerUsing);
                   other && other != this) {
            // The holder of the tile will be climbed on, and is listed once however often this
            // step is repeated.
            const bool known = std::any_of(myBooster.begin(), myBooster.end(),
                                           [&](const Ref<Player>& p) { return p.get() == other; });
            if (!known) myBooster.emplace_back(other);
        }
    }
}

void Player::HoldMovement(MovementTypes type) {
    movementType = type;
    desiredOffset = Vec3(0, 0, 0);
}

void Player::SetSpeedFactor(float factor) {
    speed = playerSpeed() * factor;
}

// Takes the arrival that MoveCharacter held back during the tile action, then lets movement decide
// arrivals again.
void Player::StepEnd() {
    if (!thePath.empty()) WaypointAction();
    tileActionInUse = false;
}

// Lets a frame pass before the first look, so flags just set can reach the animator and the
// progress read is not that of the clip before.
Sequence Player::WaitForAnimation(float percentComplete) {
    co_await nextFrame();
    while (!AnimationReached(percentComplete))
        co_await nextFrame();
}

bool Player::AnimationReached(float percentComplete) const {
    // A body hidden by the game manager never advances its animation.
    Animator* a = anim.get();
    // A missing or inactive animator counts as finished, otherwise the waiting sequence would
    // never end. The progress is a share of the clip, so 0.9 means nine tenths.
    return !a || !a->isActiveAndEnabled() || a->normalizedTime(0) >= percentComplete;
}

// Common end of most climbs and jumps. The tile of the current step is still at the front of the
// route, as StepEnd removes it, so this sees whether the character has just come onto an unpulled
// lever and plays the pull first.
Sequence Player::LeverEnd() {
    if (!thePath.empty() && isUnpulledLever(thePath.front().get())) {
        SetAnimBool("IntoBoosted", false);
        SetAnimBool("FromBoosted", false);
        SetAnimBool("Lever", true);
        co_await waitSeconds(0.3);
        co_await WaitForAnimation(0.9f);
        // Standing at a lever is not standing on a character, so the next step must not begin from
        // the boosted pose.
        boostedMode = false;
        SetAnimBool("Lever", false);
    }
    StepEnd();
}

Sequence Player::ClimbApproach(int h) {
    if (!currentWaypoint || !nextWaypoint) co_return;
    // Held at the foot of the step, relative to the next tile so a moving tile carries it.
    const Vec3 cur = positionOf(currentWaypoint.get());
    const Vec3 nxt = positionOf(nextWaypoint.get());
    // Using the same height on both sides leaves the horizontal direction from the next tile back
    // to the current one.
    Vec3 u = cur - Vec3(nxt.x, cur.y, nxt.z);
    if (glm::length(u) > 0.0f) u = glm::normalize(u);
    // Adds up to the place where the climb starts. From (0, 0, 0) to (1, 2, 0), h is 2 and the
    // offset is (-1, -2, 0), which gives (0, 0, 0). Going down from (0, 2, 0) to (1, 0, 0), h is
    // -2 and the offset (-1, 2, 0) gives (0, 2, 0).
    desiredOffset = Vec3(u.x, static_cast<float>(-h), u.z);
    movementType = MovementTypes::stopAtNextTile;
    co_await WaitForAnimation(0.4f);
}

// Lets the climbing clip play out and then moves the body onto the tile. useBool must be the flag
// that the calling case raised, since it is lowered here.
Sequence Player::ClimbFinish(const char* useBool) {
    Master(nextWaypoint.get());
    co_await WaitForAnimation(1.0f);
    SetAnimBool(useBool, false);
    // Until now the body was held where the climb began, and the clip alone showed the climb.
    // Moving it before the clip ends would show the character too far along.
    if (playerMovement && nextWaypoint) playerMovement->setPosition(positionOf(nextWaypoint.get()));
    // Stops MoveCharacter from pulling the body back to the foot of the step. WaypointAction sets
    // the next movement type.
    movementType = MovementTypes::noMovement;
    desiredOffset = Vec3(0, 0, 0);
    co_await waitSeconds(0.01);
    co_await LeverEnd();
}

// Plays one step that is not a plain walk, from the current tile to the front of the route. Most
// cases first hold the body, then wait on times or clip progress, and finish through LeverEnd or
// StepEnd, which takes the arrival.
Sequence Player::TileAction(PlayerStates option) {
    if (thePath.empty() || !thePath.front() || !currentWaypoint) {
        tileActionInUse = false;
        co_return;
    }
    if (playerState == PlayerStates::AtDoor_InGame) SetAnimBool("DoorMode", false);
    // A stale kind left in an option by an earlier search must not freeze the character.
    tileActionInUse = true;
    if (isStepKind(option)) playerState = option;
    // The height of the step, up or down, chooses the animation.
    Waypoint* entry = thePath.front().get();
    // Rounding gives the animator a whole number of units: 0.98 becomes 1 and -2.02 becomes -2.
    const int h = roundHalfEven(positionOf(entry).y - positionOf(currentWaypoint.get()).y);
    if (anim) anim->setInteger("Height", h);
    // Must be read before the cases below, which overwrite boostedMode with the outcome of this
    // step.
    SetAnimBool("FromBoosted", boostedMode);
    // Onto an occupied tile or an unpulled lever, the character ends boosted.
    bool into = false;
    if (entry->globals && entry->globals->playerUsing != 0) {
        into = true;
    } else if (isUnpulledLever(entry)) {
        into = true;
        if (entry->globals) entry->globals->playerUsing = playerNumber;
    }
    SetAnimBool("IntoBoosted", into);

    switch (option) {
        case PlayerStates::Teleport: {
            if (thePath.size() > 1 && thePath[1]) {
                // Facing the tile beyond the portal is set directly, without the gradual turn,
                // because the body also changes place at once.
                SwitchRotationType(RotationTypes::lookAtTarget, &thePath[1]->transform());
                if (playerMovement)
                    playerMovement->setRotation(
                        lookRotation(positionOf(thePath[1].get()) - positionOf(thePath[0].get())));
            }
            if (playerMovement) playerMovement->setPosition(positionOf(thePath[0].get()));
            StepEnd();
            break;
        }
        case PlayerStates::JumpToNext:
            // The body waits on its own tile while the jump gathers, then crosses at half speed,
            // 1.75 units a second at a base of 3.5.
            HoldMovement(MovementTypes::stopAtCurrentTile);
            co_await waitSeconds(0.15);
            HoldMovement(MovementTypes::stopAtNextTile);
            SetAnimBool("UseBoost", true);
            boostedMode = true;
            SetSpeedFactor(0.5f);
            co_await waitSeconds(0.25);
            co_await WaitForAnimation(0.7f);
            SetAnimBool("UseBoost", false);
            if (anim) anim->setInteger(boostAction, 0);
            co_await LeverEnd();
            break;
        case PlayerStates::HopDown:
            SetAnimBool("UseBoost", true);
            HoldMovement(MovementTypes::normalMovement);
            boostedMode = false;
            SetSpeedFactor(0.6f);
            // At a base speed of 3.5 the slowed part covers 0.63 units. Arrival is held back until
            // the flag is cleared below, so the hop cannot be cut short.
            co_await waitSeconds(0.3);
            SetSpeedFactor(1.0f);
            SetAnimBool("UseBoost", false);
            SetAnimBool("Walk", true);
            // The walk goes on; the arrival comes from the movement.
            tileActionInUse = false;
            break;
        case PlayerStates::HopUp: {
            HoldMovement(MovementTypes::stopAtNextTile);
            boostedMode = true;
            SetAnimBool("Walk", false);
            SetSpeedFactor(0.27f);
            co_await waitSeconds(0.2);
            co_await WaitForAnimation(0.3f);
            WaypointGlobals* ng = nextWaypoint ? nextWaypoint->globals.get() : nullptr;
            // The character underneath gets its boosting pose a little into the clip, when it is
            // needed for support. A tile held by this character itself has nobody to pose.
            if (ng && ng->playerUsing != 0 && ng->playerUsing != playerNumber)
                if (Player* other = playerNumbered(ng->playerUsing); other && other->anim)
                    other->anim->setBool("Boosting", true);
            co_await WaitForAnimation(0.9f);
            co_await LeverEnd();
            break;
        }
        case PlayerStates::HopOver:
            HoldMovement(MovementTypes::stopAtNextTile);
            SetAnimBool("Hop", true);
            SetSpeedFactor(0.4f);
            co_await waitSeconds(0.3);
            Master(nextWaypoint.get());
            // This step's own tile is still in the route, so more than one entry means that
            // walking continues after the hop.
            SetAnimBool("Walk", thePath.size() > 1);
            co_await WaitForAnimation(0.9f);
            SetSpeedFactor(1.0f);
            SetAnimBool("Hop", false);
            co_await waitSeconds(0.08);
            StepEnd();
            break;
        case PlayerStates::LadderUp1:
        case PlayerStates::LadderUp2:
        case PlayerStates::LadderDown1:
        case PlayerStates::LadderDown2:
        case PlayerStates::LadderUp1_IntoBoosted:
        case PlayerStates::LadderUp2_IntoBoosted:
        case PlayerStates::LadderDown1_IntoBoosted:
        case PlayerStates::LadderDown2_IntoBoosted:
            HoldMovement(MovementTypes::stopAtCurrentTile);
            SetAnimBool("Walk", false);
            SetAnimBool("UseLadder", true);
            // Also depends on enumerator order: of the eight ladder kinds, those that end boosted
            // must come from LadderUp1_IntoBoosted onwards.
            boostedMode =
                static_cast<int>(option) >= static_cast<int>(PlayerStates::LadderUp1_IntoBoosted);
            co_await waitSeconds(0.6);
            co_await ClimbApproach(h);
            co_await ClimbFinish("UseLadder");
            break;
        case PlayerStates::BoostUp:
        case PlayerStates::BoostUp_IntoBoosted:
            SetAnimBool("UseBoost", true);
            HoldMovement(MovementTypes::stopAtCurrentTile);
            boostedMode = option == PlayerStates::BoostUp_IntoBoosted;
            co_await waitSeconds(0.4);
            co_await ClimbApproach(h);
            co_await ClimbFinish("UseBoost");
            break;
        case PlayerStates::BoostDown:
            SetAnimBool("UseBoost", true);
            HoldMovement(MovementTypes::stopAtCurrentTile);
            // Coming from the ground, the character first gets into position, and the one on the
            // tile below is told to boost partway through. From a boosted stand a fixed second
            // takes the place of both.
            if (!boostedMode) {
                boostedMode = true;
                SetAnimBool("Walk", false);
                co_await waitSeconds(0.25);
                co_await WaitForAnimation(0.45f);
                WaypointGlobals* ng = nextWaypoint ? nextWaypoint->globals.get() : nullptr;
                if (ng)
                    if (Player* other = playerNumbered(ng->playerUsing); other && other->anim)
                        other->anim->setBool("Boosting", true);
            } else {
                SetAnimBool("Walk", false);
                co_await waitSeconds(1.0);
            }
            co_await ClimbApproach(h);
            co_await ClimbFinish("UseBoost");
            break;
        default:
            // Not a step kind: carry on as a walk.
            tileActionInUse = false;
            playerState = PlayerStates::Walking;
            HoldMovement(MovementTypes::normalMovement);
            speed = playerSpeed();
            SetAnimBool("Walk", true);
            break;
    }
}

// Drops the bridge under the current tile and records in stopTarget the end the character should
// leave by. SettleOrRelocate reads that right after the call.
void Player::CollapseBridge() {
    if (!currentWaypoint) return;
    GameObject* parent = currentWaypoint->gameObject().parent();
    sl::CollapseBridge* bridge = parent ? parent->getComponent<sl::CollapseBridge>() : nullptr;
    // The bridge falls behind the character: nobody stands or walks on it any more.
    if (WaypointGlobals* g = CurrentGlobals()) {
        // Clearing both keeps later searches off the fallen tile and leaves no claim behind on it.
        g->playerUsing = 0;
        g->walkable = false;
    }
    // The trigger follows the direction of travel.
    Animator* a = currentWaypoint->activatedAnimator.get();
    if (bridge) {
        if (previousWaypoint && previousWaypoint == bridge->waypointStart) {
            bridge->stopTarget = bridge->waypointEnd;
            if (a) a->setTrigger("CollapseR");
        } else if (previousWaypoint && previousWaypoint == bridge->waypointEnd) {
            bridge->stopTarget = bridge->waypointStart;
            if (a) a->setTrigger("CollapseL");
        } else if (a) {
            // Reached from neither end, the bridge keeps the direction that stopTarget already
            // holds.
            a->setTrigger(bridge->stopTarget == bridge->waypointStart ? "CollapseL" : "CollapseR");
        }
    }
    currentWaypoint->activated = true;
}

// Frees the path mark of the last tile, which no further step would do, and lines the tap target
// up with that tile.
void Player::LastWaypointActions() {
    if (WaypointGlobals* g = CurrentGlobals()) g->playerPathUsing = 0;
    if (button && currentWaypoint)
        button->transform().setPositionAndRotation(currentWaypoint->transform().position(),
                                                   currentWaypoint->transform().rotation());
}

// Puts the first listed character into or out of the boosting pose. Ending the boost also takes it
// off the list, so the next call deals with the one after it.
void Player::UseBooster(bool use) {
    if (myBooster.empty()) return;
    Player* b = myBooster.front().get();
    if (!b) {
        myBooster.erase(myBooster.begin());
        return;
    }
    // Selected and sent off while this one climbed: it no longer sits underneath, and taking
    // its state would leave it walking, or standing selected, as a sitting character.
    const Waypoint* under = b->currentWaypoint.get();
    // The booster counts as in place if it is at rest with no route, on this character's tile or
    // on the one this character steps to next.
    const bool walkedOff =
        !b->moveComplete || !b->thePath.empty() ||
        (under != currentWaypoint.get() && (thePath.empty() || under != thePath.front().get()));
    if (use) {
        if (walkedOff) return;
        if (b->anim) b->anim->setBool("Boosting", true);
        b->playerState = PlayerStates::Sitting_Boosting;
    } else {
        if (b->anim) b->anim->setBool("Boosting", false);
        // A booster that has left keeps the state of its own move and loses just the pose flag.
        if (!walkedOff) b->playerState = PlayerStates::Sitting;
        myBooster.erase(myBooster.begin());
    }
}

// Takes the current tile out of the searches or gives it back. Giving it back also drops a path
// mark, so that no old reservation blocks it.
void Player::LockBooster(bool locked) {
    WaypointGlobals* g = CurrentGlobals();
    if (!g) return;
    g->walkable = !locked;
    if (!locked) g->playerPathUsing = 0;
}

Sequence Player::Sitting_Into() {
    // Already resting.
    if (playerState == PlayerStates::Sitting || playerState == PlayerStates::Sitting_Boosting ||
        playerState == PlayerStates::LaserIdle)
        co_return;
    FaceRuneOrCamera();
    // The tile is out of every route while the character sits on it.
    Ref<Waypoint> remembered = currentWaypoint;
    // A boosted character shares its tile with the one underneath, so it changes neither the tile
    // nor its own state.
    if (!boostedMode) {
        if (WaypointGlobals* g = CurrentGlobals()) g->walkable = false;
        playerState = isTile(currentWaypoint.get(), TileType::LaserBridge) ? PlayerStates::LaserIdle
                                                                           : PlayerStates::Sitting;
    }
    // Stop after the step in progress.
    if (!moveComplete) {
        StopCurrentMove(false);
        co_await waitSeconds(0.2);
    }
    if (!isTile(currentWaypoint.get(), TileType::LaserBridge)) SetAnimBool("Sitting", true);
    // Also when an undo within the wait freed the tile, or it would stay out of every search.
    if (!boostedMode && remembered && remembered->globals) {
        WaypointGlobals* g = remembered->globals.get();
        // The tile is checked again because it may have been claimed during the wait: with another
        // character's number in playerUsing it stays as it is.
        if (!g->walkable && (g->playerUsing == playerNumber || g->playerUsing == 0))
            g->walkable = true;
    }
}

// The state changes after the wait, and since onFrame does not walk a seated character, a new
// route starts when it has got up.
Sequence Player::Sitting_OutOf() {
    SetAnimBool("Sitting", false);
    SetAnimBool("Laser", false);
    co_await waitSeconds(0.15);
    playerState = PlayerStates::Idle;
}

Sequence Player::OpenLaserPlatforms(bool open) {
    // The laser platforms of this character at the next checkpoint, one after another.
    CheckpointManager* cm = CheckpointManager::Instance.get();
    Checkpoint* c = cm ? cm->NextCheckpoint() : nullptr;
    if (!c) co_return;
    // A copy: the list may change while we wait.
    const std::vector<Ref<LaserPlatform>> platforms = c->laserPlatforms;
    for (size_t i = 0; i < platforms.size(); ++i) {
        LaserPlatform* lp = platforms[i].get();
        if (!lp || !lp->globals || lp->globals->playerSpecificTile != playerNumber) continue;
        co_await waitSeconds(0.1);
        // Read again after the wait, in which the platform may have been destroyed.
        lp = platforms[i].get();
        if (!lp) continue;
        // Heard only once the level is under way.
        if (time().timeSinceLevelLoad > 2.0 && AudioManager::Instance) {
            // The pitch rises with the place in the list, so the third platform, index 2, sounds
            // at 0.4. Platforms of other characters are skipped but still count towards the index.
            const float pitch = static_cast<float>(i) * 0.2f;
            // The sounds go with a real change: a platform that is already in the wanted state
            // stays silent.
            if (!lp->activated && open)
                AudioManager::Instance->PlaySoundEffect(LaserOpenSound, "Pitch", pitch);
            else if (lp->activated && !open)
                AudioManager::Instance->PlaySoundEffect(LaserCloseSound, "Pitch", pitch);
        }
        lp->ActivateTile(open);
        // Standing on it, the character shows the laser pose while it is closed.
        if (currentWaypoint.get() == lp) SetAnimBool("Laser", !open);
    }
}

Sequence Player::PlayerNope() {
    playSound("event:/SFX/InGame/Path Fail");
    // Raised for a tenth of a second, so each refusal plays once.
    SetAnimBool("Nope", true);
    co_await waitSeconds(0.1);
    SetAnimBool("Nope", false);
}

}  // namespace sl
