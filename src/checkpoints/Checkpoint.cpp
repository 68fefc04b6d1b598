/*
 * Moves a checkpoint between its states and keeps the undo history. onCreate finds its index in
 * the manager's list, and onFirstFrame compares that with the game manager's counter to pick the
 * first state. SwitchCheckpointState then settles the mechanisms and saves progress, or lights the
 * buttons and queues the messages. SaveRestorePoint appends a snapshot of the characters' tiles;
 * LoadRestorePoint drops the newest and has PutBack return each displaced character to its tile in
 * the one before.
 */
#include "checkpoints/Checkpoint.h"

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "checkpoints/CheckpointManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "input/PlayerManager.h"
#include "mechanisms/GroundButtonDoor.h"
#include "mechanisms/LaserPlatform.h"
#include "mechanisms/Lever.h"
#include "mechanisms/Moveable.h"
#include "mechanisms/MultiGroundButtonEvent.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "ui/UIMessage.h"

namespace sl {

namespace {

// Without a game manager the counter reads 0, so a level then starts from its first checkpoint.
int counter() {
    return GameManager::Instance ? GameManager::Instance->CurrentCheckpoint : 0;
}

GroundButton* buttonOf(const Waypoint& w) {
    return w.globals ? w.globals->myButton.get() : nullptr;
}

// Keeps an undo from pressing or lighting a button whose checkpoint is not the active one.
bool inActiveStage(const GroundButton& b) {
    return b.myCheckpoint &&
           b.myCheckpoint->checkpointState == Checkpoint::CheckpointStates::active;
}

bool holdsDoorButton(const Waypoint& w) {
    const GroundButton* b = buttonOf(w);
    return b && b->buttonDoor;
}

Moveable* moveableOf(const Waypoint& w) {
    return w.globals ? w.globals->myMoveable.get() : nullptr;
}

}  // namespace

void Checkpoint::onCreate() {
    // The manager exists before its checkpoints (it registers with a lower order).
    const CheckpointManager* cm = CheckpointManager::Instance.get();
    // The index stays 0 when there is no manager or this checkpoint is not in its list, which
    // looks the same as being the first checkpoint.
    if (!cm) return;
    for (size_t i = 0; i < cm->checkpoints.size(); ++i)
        if (cm->checkpoints[i].get() == this) {
            checkpointIndex = static_cast<int>(i);
            return;
        }
}

void Checkpoint::onFirstFrame() {
    // A level entered at a later checkpoint puts every earlier stage into its solved state.
    const int c = counter();
    // With the counter at 2, checkpoints 0 and 1 become complete, 2 becomes active and 3 onwards
    // stay incomplete.
    if (checkpointIndex < c)
        SwitchCheckpointState(CheckpointStates::complete);
    else if (checkpointIndex == c)
        SwitchCheckpointState(CheckpointStates::active);
    else
        SwitchCheckpointState(CheckpointStates::incomplete);
}

void Checkpoint::SwitchCheckpointState(CheckpointStates target) {
    checkpointState = target;
    // Separates states set while the level loads from those reached in play. Only a completion in
    // play takes a snapshot and clears the solving time and restart count.
    const bool settled = time().timeSinceLevelLoad > 1.0;
    if (target == CheckpointStates::complete) {
        // The stage's mechanisms end solved; the first checkpoint has no stage before it.
        if (checkpointIndex > 0) {
            for (const Ref<LaserPlatform>& lp : laserPlatforms)
                if (lp) lp->ActivateTile(false);
            for (const Ref<GroundButton>& b : moveableButtons)
                if (b) b->SwitchButtonState(GroundButton::ButtonStates::inactive, false);
            for (const Ref<Lever>& lever : levers)
                if (lever) lever->ActivateTile(true);
            for (const Ref<MultiGroundButtonEvent>& e : multiGroundButtonEvents)
                if (e) e->TriggerEvent();
        }
        // The counter was raised already: this is the checkpoint just completed.
        if (settled && CheckpointManager::Instance)
            if (Checkpoint* current = CheckpointManager::Instance->CurrentCheckpoint())
                current->SaveRestorePoint();
        if (LevelManager* catalogue = LevelManager::Instance.get())
            if (LevelManager::Level* level = catalogue->CurrentLevel()) {
                // This also runs for each earlier checkpoint completed during loading. Writing the
                // counter and not checkpointIndex keeps those from recording their own, smaller
                // numbers as the progress.
                level->checkpointReached = counter();
                catalogue->SaveData();
            }
        if (settled)
            if (GameManager* gm = GameManager::Instance.get()) {
                gm->setTimeToSolve(0);
                gm->setTimesRestarted(0);
            }
        return;
    }
    // The first checkpoint is only marked active: it lights no buttons, opens no laser platforms
    // and queues no messages.
    if (target != CheckpointStates::active || checkpointIndex == 0) return;
    for (const Ref<GroundButton>& b : moveableButtons)
        if (b) b->SwitchButtonState(GroundButton::ButtonStates::highlighted, false);
    if (PlayerManager* pm = PlayerManager::Instance.get(); pm && pm->activePlayer > 0)
        if (Player* p = pm->player[static_cast<size_t>(pm->activePlayer)].get())
            startSequence(p->OpenLaserPlatforms(true));
    if (AutoActivateCheckpointButtons)
        SwitchCheckpointButtonStates(GroundButton::ButtonStates::highlighted);
    // A stage begun as the level loads says nothing: the level's own opening speaks then.
    if (time().timeSinceLevelLoad <= 3.0) return;
    bool first = true;
    for (const Ref<UIMessage>& ref : messages) {
        UIMessage* m = ref.get();
        if (!m) continue;
        // Only the first message that exists sets the popup permissions and gets the delay; null
        // entries before it do not use up its turn.
        if (first) {
            first = false;
            if (PlayerManager* pm = PlayerManager::Instance.get()) {
                pm->popup_canMovePlayers = m->canMovePlayersWhileActive;
                pm->popup_canSwitchPlayers = m->canSwitchPlayersWhileActive;
            }
            m->appearDelay = 1;
        }
        m->AddToMessageList();
    }
}

// Reaches the buttons through the tiles and stops after three of them, even if the list is longer.
// Tiles without globals or a button are passed over.
void Checkpoint::SwitchCheckpointButtonStates(GroundButton::ButtonStates target) {
    for (size_t i = 0; i < 3 && i < waypoints.size(); ++i)
        if (waypoints[i])
            if (GroundButton* b = buttonOf(*waypoints[i])) b->SwitchButtonState(target, false);
}

void Checkpoint::SaveRestorePoint() {
    RestorePoint point;
    if (const PlayerManager* pm = PlayerManager::Instance.get())
        for (const Ref<Player>& p : pm->player) {
            if (!p) continue;
            // A character standing on no tile is stored with a null one, which LoadRestorePoint
            // skips.
            point.playerStores.push_back({p, p->currentWaypoint});
            // A lever is recorded by the first snapshot taken while someone stands on it.
            Waypoint* w = p->currentWaypoint.get();
            if (w && w->tileOption == Waypoint::TileType::Lever)
                if (Lever* lever = w->getComponent<Lever>(); lever && !lever->RestorePointReset) {
                    // The flag keeps later snapshots from listing the lever again, so it is reset
                    // only when the snapshot that first recorded it is undone.
                    lever->RestorePointReset = true;
                    point.leverStores.emplace_back(lever);
                }
        }
    restorePoints.push_back(std::move(point));
}

void Checkpoint::LoadRestorePoint() {
    const PlayerManager* pm = PlayerManager::Instance.get();
    // The newest snapshot stands for the present position, so going back needs at least two. With
    // three stored, the characters return to the second and the third is removed; the oldest is
    // never removed here. The request is ignored while a character is moving.
    if (restorePoints.size() < 2 || (pm && pm->playersMoving != 0)) return;
    // Copies: putting characters back switches buttons, which may reach this history.
    const RestorePoint earlier = restorePoints[restorePoints.size() - 2];
    const RestorePoint latest = restorePoints.back();
    for (const RestorePoint::PlayerStore& store : earlier.playerStores) {
        Player* p = store.player.get();
        Waypoint* to = store.currentWaypoint.get();
        // Characters that did not move are left alone.
        if (!p || !to || p->currentWaypoint.get() == to) continue;
        PutBack(*p, *to);
    }
    // Tiles come from the earlier snapshot but levers from the latest, because those were first
    // reached by the move being undone.
    for (const Ref<Lever>& lever : latest.leverStores)
        if (lever) lever->ResetLever();
    restorePoints.pop_back();
}

void Checkpoint::PutBack(Player& p, Waypoint& to) {
    // Must be read before currentWaypoint is overwritten: releasing the old tile's platform,
    // occupancy and button depends on it.
    Waypoint* from = p.currentWaypoint.get();
    const int n = p.playerNumber;
    const Vec3 at = to.transform().position();
    p.currentWaypoint = &to;
    if (p.playerMovement) p.playerMovement->setPosition(at);
    if (p.button) p.button->transform().setPosition(at);
    p.Master(&to);
    // The new tile is claimed before the old one is released. Say character 1 goes back from A to
    // B and character 2 from B to A: the first call marks B with 1 and clears A, and the second
    // marks A with 2, finds 1 on B and leaves it alone.
    if (to.globals) to.globals->playerUsing = n;
    // Pressed only as a character ending a move would press it; a button still pressed is not
    // counted twice.
    if (GroundButton* b = buttonOf(to); b && inActiveStage(*b) &&
                                        (b->player == 0 || b->player == n) &&
                                        b->currentState != GroundButton::ButtonStates::inactive)
        b->SwitchButtonState(GroundButton::ButtonStates::active, true);
    Moveable* fromPlatform = from ? moveableOf(*from) : nullptr;
    Moveable* toPlatform = moveableOf(to);
    // Two tiles of the same moveable, or two tiles without one, compare equal, so its list of
    // riders is not disturbed.
    if (fromPlatform != toPlatform) {
        if (fromPlatform) fromPlatform->RemovePlayer(n, true);
        if (toPlatform) toPlatform->AddPlayer(n, true);
    }
    // Two characters swapping through one tile: the other one may hold it by now.
    if (from && from->globals && from->globals->playerUsing == n) {
        from->globals->playerUsing = 0;
        if (GroundButton* b = buttonOf(*from); b && inActiveStage(*b))
            b->SwitchButtonState(GroundButton::ButtonStates::highlighted, true);
    }
    const PlayerManager* pm = PlayerManager::Instance.get();
    const bool isActive = pm && pm->activePlayer == n;
    // The tile can override this choice. An inactive character on a laser bridge gets LaserIdle;
    // for the active one that test fails, so the door button is checked next and Idle remains if
    // there is none.
    PlayerStates state = isActive ? PlayerStates::Idle : PlayerStates::Sitting;
    if (to.tileOption == Waypoint::TileType::LaserBridge && !isActive)
        state = PlayerStates::LaserIdle;
    else if (holdsDoorButton(to))
        state = PlayerStates::AtDoor_InGame;
    p.SwitchPlayerState(state, true);
}

}  // namespace sl
