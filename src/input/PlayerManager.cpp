/*
 * Turns touch or mouse input into at most one action per press and keeps the level-wide state of
 * the three characters. While the game is not paused, CheckForTap passes the pointer on:
 * RaycastTouchDown remembers what lies under the press, TapHeld decides whether it is still a tap
 * or a camera drag, and TapReleased acts on the remembered target or lets SearchForWaypoint send
 * the active character. The tap mode decides what can be picked. The manager outlives scene loads,
 * so ResetSettings has to run in each new level to renew the camera, selection and counters.
 */
#include "input/PlayerManager.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "board/LadderMiddle.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "camera/CameraMaster.h"
#include "camera/CameraPositionsManager.h"
#include "characters/Player.h"
#include "characters/WalkTarget.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "checkpoints/CheckpointRunes.h"
#include "door/DoorPiece.h"
#include "flow/GameManager.h"
#include "input/PlayerAppearance.h"
#include "input/PlayerColors.h"
#include "mechanisms/Breakable.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "scenery/ColorManager.h"
#include "ui/CameraUI.h"

namespace sl {

Ref<PlayerManager> PlayerManager::Instance;

namespace {
// These turn pixels into the units of the drag thresholds. The 0.12 of vertical slip that a tile
// tap allows is 108 pixels by touch (0.12 * 900) but 24 by mouse (0.12 * 200).
constexpr float kTouchScale = 900.0f;
constexpr float kMouseScale = 200.0f;
constexpr float kPressRayLength = 300.0f;
constexpr float kSearchRayLength = 50.0f;

int flagOf(int playerNumber) {
    return 1 << playerNumber;
}
}  // namespace

// ---- Lifecycle -------------------------------------------------------------------------

void PlayerManager::onCreate() {
    // A second manager removes itself and leaves isInstance_ false, which keeps its onFirstFrame
    // and onFrame idle.
    if (Instance && Instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    Instance = this;
    isInstance_ = true;
    world().keepAcrossLoads(gameObject());
    const Input& in = world().input();
    // Pixel offsets for the widened character search, from integer division: a 1920 by 1080 screen
    // gives 1920 / 20 = 96 and 1080 / 25 = 43.
    tapAdjustments =
        Vec2(static_cast<float>(in.screenWidth() / 20), static_cast<float>(in.screenHeight() / 25));
    cameraRelease = Lerp{};
}

void PlayerManager::onFirstFrame() {
    if (!isInstance_) return;
    gameManager = GameManager::Instance;
}

void PlayerManager::onDestroy() {
    // The check matters when a duplicate is destroyed: it must not clear the pointer to the
    // manager that stays.
    if (Instance.get() == this) Instance = nullptr;
}

void PlayerManager::onFrame() {
    if (!isInstance_) return;
    if (GameManager::Instance && GameManager::Instance->Pause()) return;
    if (tapMode != TapModes::noInput) CheckForTap();
    StepCameraRelease();
}

// ---- Reset, selection, tap modes -------------------------------------------------------

void PlayerManager::ResetSettings() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const GameManager::GameStates state = gm->GameState();
    // The ending states drop the press, shut off taps and put progress back to checkpoint 0; the
    // rest of the reset is skipped.
    if (state == GameManager::GameStates::Outro || state == GameManager::GameStates::Credits) {
        breakableHit = nullptr;
        playerHit = nullptr;
        doorHit = nullptr;
        tapMode = TapModes::noInput;
        gm->CurrentCheckpoint = 0;
        for (int n = 1; n <= 3; ++n)
            if (player[static_cast<size_t>(n)]) player[static_cast<size_t>(n)]->ResetPlayer();
        return;
    }
    if (state != GameManager::GameStates::InGame) return;
    // Taps may move and switch every character again.
    popup_canMovePlayers = true;
    checkpoint_canMovePlayers = true;
    popup_canSwitchPlayers = Players::All;
    holdTime = 0.25f;
    timer = 0;
    playersOnCheckPointButtons = 0;
    playersOnDoorButtons = 0;
    // The main camera of this scene.
    GameObject* camObject = world().findWithTag("MainCamera");
    camera = camObject ? camObject->getComponent<Camera>() : nullptr;
    // Forget the last press; all three count as moving until they settle.
    playerHit = nullptr;
    playerNope = nullptr;
    breakableHit = nullptr;
    doorHit = nullptr;
    playersMoving = 3;
    cameraMaster = CameraMaster::Instance;
    // Taps open after a wait, in door mode at the door's stage: half a second at a
    // checkpoint, five seconds when the level starts from its beginning.
    CheckpointManager* cm = CheckpointManager::Instance.get();
    const bool atDoor = cm && !cm->checkpoints.empty() && cm->CurrentCheckpoint() &&
                        cm->CurrentCheckpoint() == cm->checkpoints.back().get();
    if (atDoor)
        startSequence(WaitAndSwitchTapMode(TapModes::door, 0.5f));
    else if (gm->CurrentCheckpoint != 0)
        startSequence(WaitAndSwitchTapMode(TapModes::normal, 0.5f));
    else
        startSequence(WaitAndSwitchTapMode(TapModes::normal, 5.0f));
    // Each character back on its start tile.
    for (int n = 1; n <= 3; ++n)
        if (player[static_cast<size_t>(n)]) player[static_cast<size_t>(n)]->ResetPlayer();
    // Nobody selected, so that the switch below selects.
    activePlayer = 0;
    // The start tile whose entry clip is 2 names the first selected character.
    int first = 2;
    // With progress above 0 the previous checkpoint supplies the start tiles, at 0 the current
    // one. If several tiles carry clip 2 the last one wins, and with none character 2 is taken.
    Checkpoint* startCp = nullptr;
    if (cm)
        startCp = gm->CurrentCheckpoint != 0 ? cm->PreviousCheckpoint() : cm->CurrentCheckpoint();
    if (startCp)
        for (const Ref<Waypoint>& w : startCp->waypoints)
            if (w && w->globals && w->globals->animClip == 2)
                first = w->globals->playerSpecificTile;
    // Hidden at once, or the first character selected.
    if (gm->TurnPlayersOffInstantly) {
        // Hiding leaves activePlayer at 0, so SearchForWaypoint sends nobody until SwitchPlayer is
        // called.
        for (int n = 1; n <= 3; ++n)
            if (Player* p = player[static_cast<size_t>(n)].get(); p && p->anim)
                p->anim->gameObject().setActive(false);
    } else {
        SwitchPlayer(first);
    }
    // No camera ease-back left over.
    cameraRelease.useLerp = false;
    // The stage's first restore point.
    if (cm)
        if (Checkpoint* c = cm->CurrentCheckpoint()) c->SaveRestorePoint();
}

void PlayerManager::SwitchPlayer(int pNum) {
    if (pNum == activePlayer) return;
    activePlayer = pNum;
    // The automatic selection at a reset stays silent.
    if (time().timeSinceLevelLoad > 0.5 && AudioManager::Instance)
        AudioManager::Instance->PlaySoundEffect("event:/SFX/InGame/Character Selected");
    // Highlights and the colour panel follow the selection.
    ColorManager* colors = ColorManager::Instance.get();
    for (int n = 1; n <= 3; ++n) {
        Player* p = player[static_cast<size_t>(n)].get();
        if (p && p->playerAppearance) {
            // In door mode each character is lit, whoever is selected. In the other modes just the
            // active one is, and the switch-off goes to those still marked selected.
            if (n == activePlayer || tapMode == TapModes::door)
                p->playerAppearance->ToggleSelectionHighlight(true, 0.1f);
            else if (p->playerAppearance->selected)
                p->playerAppearance->ToggleSelectionHighlight(false, 0.25f);
        }
        if (colors && n < static_cast<int>(colors->playerColors.size()))
            if (PlayerColors* pc = colors->playerColors[static_cast<size_t>(n)].get();
                pc && pc->anim)
                pc->anim->setBool("Selected", n == activePlayer);
    }
    // The manager runs these sequences; each ends with its character.
    for (int n = 1; n <= 3; ++n) {
        Player* p = player[static_cast<size_t>(n)].get();
        if (!p || p->playerState == PlayerStates::AtDoor_InGame) continue;
        // moveComplete separates standing characters from walking ones. A standing one gets up or
        // sits down; a walking one that was not chosen is left to walk on.
        if (p->moveComplete) {
            if (n == pNum) {
                startSequence(p->OpenLaserPlatforms(true), *p);
                p->canMoveTime = static_cast<float>(time().time) + 0.35f;
                startSequence(p->Sitting_OutOf(), *p);
            } else {
                // Sent but not started yet: the route, its reservations and its marker go
                // before it sits.
                if (!p->thePath.empty()) {
                    p->StopCurrentMove(true);
                    if (p->walkTarget) p->walkTarget->HideTarget();
                }
                startSequence(p->OpenLaserPlatforms(false), *p);
                startSequence(p->Sitting_Into(), *p);
            }
        } else if (n == pNum) {
            p->StopCurrentMove(false);
        }
    }
}

void PlayerManager::SwitchTapMode(TapModes targetTapMode) {
    // A press begun in the old mode must not act in the new one, so its targets go first. A
    // delayed switch still waiting is not cancelled and sets its own mode when it ends.
    playerHit = nullptr;
    breakableHit = nullptr;
    doorHit = nullptr;
    tapMode = targetTapMode;
}

void PlayerManager::SwitchTapMode(TapModes targetTapMode, float waitTime) {
    startSequence(WaitAndSwitchTapMode(targetTapMode, waitTime));
}

Sequence PlayerManager::WaitAndSwitchTapMode(TapModes targetTapMode, float waitTime) {
    playerHit = nullptr;
    breakableHit = nullptr;
    doorHit = nullptr;
    // During the wait breakables can be hit, but characters, tiles and door pieces cannot. A
    // breakable pressed in the wait and released after it is still handled, since both normal and
    // door mode look at breakableHit first.
    tapMode = TapModes::justBreakables;
    co_await waitSeconds(waitTime);
    tapMode = targetTapMode;
}

Sequence PlayerManager::CheckpointReachedRune() {
    checkpoint_canMovePlayers = false;
    co_await waitSeconds(0.1);
    Checkpoint* completed = nullptr;
    if (GameManager* gm = GameManager::Instance.get()) {
        // The completion data is pushed before the count goes up, so the push still sees the
        // number of the finished stage.
        gm->PushCheckpointCompleteData();
        gm->CurrentCheckpoint += 1;
        if (CheckpointManager* cm = CheckpointManager::Instance.get()) {
            // After the increment the finished checkpoint is one below the count: going from 1 to
            // 2 gives index 1. An index past the list leaves completed null, and the runes are
            // skipped.
            const int i = gm->CurrentCheckpoint - 1;
            if (i >= 0 && i < static_cast<int>(cm->checkpoints.size()))
                completed = cm->checkpoints[static_cast<size_t>(i)].get();
        }
    }
    Ref<Checkpoint> hold(completed);
    co_await waitSeconds(0.1);
    // The runes' end lets the characters move again.
    if (hold && hold->CheckpointRunes) hold->CheckpointRunes->StartMovement();
    co_await waitSeconds(0.2);
    if (cameraMaster) cameraMaster->NextPosition();
}

void PlayerManager::StopLevel() {
    for (int n = 1; n <= 3; ++n)
        if (player[static_cast<size_t>(n)]) player[static_cast<size_t>(n)]->StopLevel();
    // The manager survives the load; its sequences must not resume in the next scene.
    stopAllSequences();
}

// ---- Camera release --------------------------------------------------------------------

void PlayerManager::CamInTransition(bool value) {
    // The start of a transition also turns the pivot back to straight, over the current position's
    // timeToNext. The flag is set first, so it holds even when no position is found.
    camInTransition = value;
    if (!value) return;
    CameraPositionsManager* cpm = CameraPositionsManager::Instance.get();
    if (!cpm || !cameraMaster) return;
    const int i = cameraMaster->currentPosition;
    if (i < 0 || i >= static_cast<int>(cpm->cameraPositions.size())) return;
    if (CameraPosition* pos = cpm->cameraPositions[static_cast<size_t>(i)].get())
        StartCameraRelease(pos->timeToNext);
}

void PlayerManager::StartCameraRelease(float duration) {
    if (!cameraMaster || !cameraMaster->camCenter) return;
    Transform& pivot = *cameraMaster->camCenter;
    if (pivot.localEulerAngles().y == 0.0f) return;
    cameraRelease.currentLerpTime = 0;
    cameraRelease.lerpTime = duration;
    cameraReleaseStartRotation = pivot.localRotation();
    cameraRelease.useLerp = true;
}

void PlayerManager::StepCameraRelease() {
    if (!cameraRelease.useLerp) return;
    cameraRelease.currentLerpTime += time().deltaTime;
    // The overshoot is cut back and the flag dropped, yet this frame still applies the rotation.
    // Going from 0.59 to 0.61 with a lerpTime of 0.6 therefore ends at 0.6 instead of stopping
    // short at 0.59.
    if (cameraRelease.currentLerpTime > cameraRelease.lerpTime) {
        cameraRelease.currentLerpTime = cameraRelease.lerpTime;
        cameraRelease.useLerp = false;
    }
    cameraRelease.percent = cameraReleaseCurve.evaluate(cameraRelease.fraction());
    if (cameraMaster && cameraMaster->camCenter)
        cameraMaster->camCenter->setLocalRotation(
            nlerp(cameraReleaseStartRotation, identityRotation(), clamp01(cameraRelease.percent)));
}

// ---- Tap pipeline ----------------------------------------------------------------------

Player* PlayerManager::ActivePlayer() const {
    // Slot 0 belongs to no character, so 0 (nobody selected) and numbers outside 1 to 3 give null.
    if (activePlayer < 1 || activePlayer > 3) return nullptr;
    return player[static_cast<size_t>(activePlayer)].get();
}

Player* PlayerManager::PlayerOnHit(GameObject* hit) const {
    // The collider sits on a child object and the Player component on its parent; a hit without a
    // parent counts as no character.
    if (!hit || !hit->parent()) return nullptr;
    return hit->parent()->getComponent<Player>();
}

void PlayerManager::CheckForTap() {
    const Input& in = world().input();
    if (in.touchCount() > 0) {
        const Touch& t = in.touch(0);
        if (t.phase == TouchPhase::Began) {
            notHeld = true;
            tapLocation = Vec3(t.position, 0);
            fp = cp = t.position / kTouchScale;
            RaycastTouchDown();
        }
        // The Ended frame runs TapHeld too, so the final position can still turn a tap into a drag
        // before TapReleased judges it. A cancelled touch reaches neither and triggers no action.
        if (t.phase != TouchPhase::Canceled) {
            cp = t.position / kTouchScale;
            TapHeld();
        }
        if (t.phase == TouchPhase::Ended) {
            lp = t.position / kTouchScale;
            TapReleased();
        }
        return;
    }
    if (in.mouseButtonDown()) {
        notHeld = true;
        fp = cp = in.mousePosition() / kMouseScale;
        tapLocation = Vec3(in.mousePosition(), 0);
        RaycastTouchDown();
    }
    if (in.mouseButton()) {
        cp = in.mousePosition() / kMouseScale;
        TapHeld();
    }
    if (in.mouseButtonUp()) {
        lp = in.mousePosition() / kMouseScale;
        TapReleased();
    }
}

void PlayerManager::RaycastTouchDown() {
    if (!camera) return;
    PhysicsWorld& physics = world().system<PhysicsWorld>();
    const Ray ray = camera->screenPointToRay(Vec2(tapLocation));
    RaycastHit hit;
    auto pickBreakable = [&]() {
        if (physics.raycast(ray.origin, ray.direction, hit, kPressRayLength, breakableMask) &&
            hit.gameObject)
            if (Breakable* b = hit.gameObject->getComponent<Breakable>()) {
                breakableHit = b;
                return true;
            }
        return false;
    };
    // A character whose tile another route reserves may not be selected: it refuses instead.
    auto sortHit = [&](Player* p, std::vector<Ref<Player>>* candidates) {
        // The active character is passed over, so a press on it can still fall through to the tile
        // beneath.
        if (!p || p->playerNumber == activePlayer) return;
        WaypointGlobals* g = p->currentWaypoint ? p->currentWaypoint->globals.get() : nullptr;
        // 0 means that no route uses the tile. If character 2 stands on a tile reserved by 3, the
        // press lands in playerNope; if 2 itself reserved it, in playerHit.
        const int using_ = g ? g->playerPathUsing : 0;
        if (using_ == 0 || using_ == p->playerNumber) {
            if (candidates) candidates->emplace_back(p);
            playerHit = p;
        } else {
            playerNope = p;
        }
    };

    switch (tapMode) {
        case TapModes::normal: {
            // A breakable under the press comes first.
            if (pickBreakable()) return;
            // Then a character under it.
            playerHit = nullptr;
            playerNope = nullptr;
            for (const RaycastHit& h :
                 physics.raycastAll(ray.origin, ray.direction, kPressRayLength, playerMask))
                sortHit(PlayerOnHit(h.gameObject), nullptr);
            if (playerHit) return;
            // A press on a tile is never widened to a nearby character.
            if (physics.raycast(ray.origin, ray.direction, hit, kPressRayLength, waypointMask)) {
                // playerNope stays set here, so a refusing character found above still answers on
                // release and the tile is not walked to.
                playerHit = nullptr;
                return;
            }
            // Widened search around the press.
            const float x = tapLocation.x, y = tapLocation.y;
            const float ax = tapAdjustments.x, ay = tapAdjustments.y;
            // Eight probes ring the press, four at the sides and four at the corners. With offsets
            // 96 and 43, a press at (500, 300) is probed at x 404, 500 and 596 and y 257, 300 and
            // 343.
            const Vec2 probes[8] = {{x, y - ay},      {x, y + ay},      {x - ax, y},
                                    {x + ax, y},      {x - ax, y - ay}, {x - ax, y + ay},
                                    {x + ax, y + ay}, {x + ax, y - ay}};
            std::vector<Ref<Player>> candidates;
            for (const Vec2& probe : probes) {
                const Ray r = camera->screenPointToRay(probe);
                for (const RaycastHit& h :
                     physics.raycastAll(r.origin, r.direction, kPressRayLength, playerMask))
                    sortHit(PlayerOnHit(h.gameObject), &candidates);
            }
            // The nearest candidate on screen.
            if (candidates.empty()) {
                playerHit = nullptr;
                return;
            }
            Player* choice = candidates.front().get();
            // Distances are in pixels between a character's screen position and the press. One of
            // 1000 or more cannot win, and then the first candidate stands. A character found by
            // several probes does not change the result.
            float best = 1000.0f;
            for (const Ref<Player>& c : candidates) {
                if (!c) continue;
                const Vec3 s = camera->worldToScreenPoint(c->transform().position());
                const float d = glm::length(Vec2(s.x, s.y) - Vec2(tapLocation));
                if (d < best) {
                    best = d;
                    choice = c.get();
                }
            }
            playerHit = choice;
            break;
        }
        case TapModes::door:
            if (pickBreakable()) return;
            if (physics.raycast(ray.origin, ray.direction, hit, kPressRayLength, doorPieceMask) &&
                hit.gameObject)
                doorHit = hit.gameObject->getComponent<DoorPiece>();
            break;
        case TapModes::justBreakables:
            pickBreakable();
            break;
        case TapModes::noInput:
            break;
    }
}

void PlayerManager::TapHeld() {
    // A press held past holdTime is no tap.
    timer += time().deltaTime;
    // notHeld gates just the tile search on release; a character or breakable under a long press
    // is still acted on. TapReleased clears the timer for the next press.
    if (timer >= holdTime) notHeld = false;
    if (tapMode != TapModes::normal) return;
    // Nor is one that moved far up or down.
    const float v = std::clamp(cp.y - fp.y, -1.0f, 1.0f);
    if (v > 0.5f || v < -0.5f) notHeld = false;
    // Camera drag.
    CameraUI* ui = CameraUI::Instance.get();
    if (playerHit || (ui && ui->UIState == CameraUI::UIStates::pocketMenu_Audio) || camInTransition)
        return;
    // A frame that may drag takes the pivot over from a running ease-back, or both would turn it
    // in the same frame.
    cameraRelease.useLerp = false;
    const float h = std::clamp((cp.x - fp.x) * 0.6f, -1.0f, 1.0f);
    // h is 0.6 of the horizontal drag, so beyond 150 touch pixels (150 / 900 * 0.6 = 0.1) the
    // breakable is let go. Beyond 750 pixels (0.5) the tile tap is lost as well.
    if (h > 0.1f || h < -0.1f) breakableHit = nullptr;
    if (h > 0.5f || h < -0.5f) notHeld = false;
    // The sine flattens towards the ends: h = 0.5 gives sin(45 degrees) * 15, about 10.6 degrees,
    // and h = 1 the full 15.
    const float yaw = std::sin(h * kPi / 2.0f) * 15.0f;
    if (cameraMaster && cameraMaster->camCenter) {
        Transform& pivot = *cameraMaster->camCenter;
        // The pivot closes a share of the gap per frame: 5 * 0.02 = a tenth for a frame of 0.02
        // seconds. The min keeps frames longer than 0.2 seconds from overshooting.
        pivot.setLocalRotation(nlerp(pivot.localRotation(), fromEuler(0, yaw, 0),
                                     std::min(5.0f * time().deltaTime, 1.0f)));
    }
}

void PlayerManager::TapReleased() {
    switch (tapMode) {
        case TapModes::normal: {
            // A breakable outranks a character or a tile. When a message forbids moves it stays
            // whole, but the press is still used up.
            if (breakableHit) {
                // A pressed breakable breaks.
                if (popup_canMovePlayers) breakableHit->Broken(true);
                breakableHit = nullptr;
            } else if (CameraUI::Instance && CameraUI::Instance->AllowInGameInput()) {
                // A character pressed is selected if it may be, one that refuses says so;
                // else the tap sends the selected character.
                if (playerHit && playerHit->playerNumber != activePlayer) {
                    // Player2_Blue alone is 4, so character 2 passes (4 & 4) and character 3 does
                    // not (4 & 8 = 0). A character that is not permitted uses up the tap; no tile
                    // is searched.
                    const int flags = static_cast<int>(popup_canSwitchPlayers);
                    if (popup_canSwitchPlayers == Players::All ||
                        (flags & flagOf(playerHit->playerNumber)) != 0)
                        SwitchPlayer(playerHit->playerNumber);
                } else if (!playerHit) {
                    // A tile is sought when no character refused, the press was neither held nor
                    // dragged too long, and it ended near its starting height.
                    if (playerNope) {
                        playerNope->startSequence(playerNope->PlayerNope());
                    } else if (std::fabs(lp.y - fp.y) <= 0.12f && notHeld) {
                        SearchForWaypoint();
                    }
                }
            }
            // Forget the press; the camera eases back.
            playerHit = nullptr;
            playerNope = nullptr;
            // Lasts 0.6 seconds plus a quarter of the horizontal drag: 2 units across give 1.1
            // seconds. During a transition the release begun by CamInTransition keeps its own
            // timing.
            if (!camInTransition) StartCameraRelease(std::fabs((cp.x - fp.x) * 0.25f) + 0.6f);
            break;
        }
        case TapModes::door:
            if (breakableHit) {
                breakableHit->Broken(true);
                breakableHit = nullptr;
            } else if (doorHit) {
                doorHit->RotatePiece();
                doorHit = nullptr;
            }
            break;
        case TapModes::justBreakables:
            if (breakableHit) {
                breakableHit->Broken(true);
                breakableHit = nullptr;
            }
            break;
        case TapModes::noInput:
            break;
    }
    // Done in all modes, so that the next press starts as a tap with a fresh timer.
    notHeld = true;
    timer = 0;
}

void PlayerManager::SearchForWaypoint() {
    // An active character is needed before anything else is read.
    Player* active = ActivePlayer();
    if (activePlayer == 0 || !active || !camera) return;
    PhysicsWorld& physics = world().system<PhysicsWorld>();
    // The tile under the press, or a little below it.
    Waypoint* tile = nullptr;
    RaycastHit hit;
    Ray ray = camera->screenPointToRay(Vec2(tapLocation));
    if (physics.raycast(ray.origin, ray.direction, hit, kSearchRayLength, waypointMask) &&
        hit.gameObject) {
        tile = hit.gameObject->getComponent<Waypoint>();
    } else {
        // Tried when the first ray hits nothing; a hit without a Waypoint leaves tile null and is
        // not retried. Subtracting moves down the screen, by 43 pixels at a height of 1080.
        const float below = static_cast<float>(world().input().screenHeight() / 25);
        ray = camera->screenPointToRay(Vec2(tapLocation.x, tapLocation.y - below));
        if (physics.raycast(ray.origin, ray.direction, hit, kSearchRayLength, waypointMask) &&
            hit.gameObject)
            tile = hit.gameObject->getComponent<Waypoint>();
    }
    // What the tile means: a portal's far door, a ladder's other end, a free door tile.
    targetWaypoint = tile;
    Waypoint* target = tile;
    if (target) {
        switch (target->tileOption) {
            case Waypoint::TileType::Portal:
                if (target->linkedWaypoint) {
                    // The two ends are the Waypoints on the parents of the pressed tile (t) and of
                    // its linked tile (l). Standing at one end selects the other. From elsewhere
                    // the farther end is taken: distances of 7 to l and 3 to t give l. With an end
                    // or the current tile missing the choice is t, and a null t sends nobody.
                    Waypoint* c = active->currentWaypoint.get();
                    GameObject* lParent = target->linkedWaypoint->gameObject().parent();
                    GameObject* tParent = target->gameObject().parent();
                    Waypoint* l = lParent ? lParent->getComponent<Waypoint>() : nullptr;
                    Waypoint* t = tParent ? tParent->getComponent<Waypoint>() : nullptr;
                    if (c && c == l)
                        target = t;
                    else if (c && c == t)
                        target = l;
                    else if (c && l && t)
                        target =
                            distance(c->transform().position(), l->transform().position()) >
                                    distance(c->transform().position(), t->transform().position())
                                ? l
                                : t;
                    else
                        target = t;
                }
                break;
            case Waypoint::TileType::LadderMiddle:
                if (LadderMiddle* m = target->getComponent<LadderMiddle>())
                    target = m->GetTargetWaypoint(active->transform().position().y);
                break;
            case Waypoint::TileType::DoorButton:
                // Applies to door tiles with playerSpecificTile 0. A character heading for a door
                // tile, or standing on one without a route, is not sent to another.
                if (target->globals && target->globals->playerSpecificTile == 0) {
                    Waypoint* heading = active->TargetWaypoint();
                    if (heading && heading->tileOption == Waypoint::TileType::DoorButton)
                        target = nullptr;
                    else if (active->thePath.empty() && active->currentWaypoint &&
                             active->currentWaypoint->tileOption == Waypoint::TileType::DoorButton)
                        target = nullptr;
                    CheckpointManager* cm = CheckpointManager::Instance.get();
                    if (target && cm && !cm->checkpoints.empty() && cm->checkpoints.back()) {
                        const Checkpoint& door = *cm->checkpoints.back();
                        // The second door tile is the fallback when no free one is found; if
                        // another character holds it, the playerUsing test further down refuses
                        // the move.
                        if (door.waypoints.size() > 1) target = door.waypoints[1].get();
                        float best = 1000.0f;
                        for (const Ref<Waypoint>& w : door.waypoints) {
                            if (!w || !w->globals || w->globals->playerUsing != 0) continue;
                            const float d =
                                distance(active->transform().position(), w->transform().position());
                            // The nearest free tile wins: at distances 6 and 4 the second replaces
                            // the first. A distance of 0, the character's own spot, is ruled out,
                            // as is 1000 or more.
                            if (d > 0 && d < best) {
                                target = w.get();
                                best = d;
                            }
                        }
                    }
                }
                break;
            default:
                break;
        }
        // Already heading there.
        if (target && active->TargetWaypoint() &&
            target->globals == active->TargetWaypoint()->globals)
            target = nullptr;
    }
    // Send.
    if (!popup_canMovePlayers || !checkpoint_canMovePlayers || !target || activePlayer == 0) return;
    WaypointGlobals* g = target->globals.get();
    if (!g) return;
    // Both marks hold 0 for free or a character's number, and one's own mark does not block:
    // character 1 is refused a tile with playerUsing 3 but not one with 1.
    if (g->playerUsing != 0 && g->playerUsing != activePlayer) return;
    if (g->playerPathUsing != 0 && g->playerPathUsing != activePlayer) {
        world().log().write("Someone is using this in a path");
        return;
    }
    if (!active->canControl) return;
    // On its own tile with no route there is nothing to do; with a route still set the request
    // goes through, so the character can be called back.
    if (g->playerUsing == activePlayer && active->thePath.empty()) return;
    active->PathRequest(target);
}

}  // namespace sl
