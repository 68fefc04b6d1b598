/*
 * Wraps game, player, message and tile state in helpers that accept null, so a lesson runs on when
 * a manager or message is missing.
 */
#include "input/TutorialSteps.h"

#include "board/WaypointGlobals.h"
#include "flow/GameManager.h"
#include "input/PlayerManager.h"
#include "ui/UIMessage.h"

namespace sl::tutorial {

int checkpoint() {
    const GameManager* game = GameManager::Instance.get();
    return game ? game->CurrentCheckpoint : 0;
}

void queue(UIMessage* m) {
    if (m) m->AddToMessageList();
}

void dismiss(UIMessage* m) {
    if (m) m->dismiss = true;
}

bool queued(const UIMessage* m) {
    return m && m->addedToMessageList;
}

// A missing message counts as dismissed but not as queued, so a lesson waiting for it to close
// moves on.
bool dismissed(const UIMessage* m) {
    return !m || m->dismiss;
}

void holdPlayers() {
    if (PlayerManager* pm = PlayerManager::Instance.get()) {
        pm->popup_canMovePlayers = false;
        pm->popup_canSwitchPlayers = static_cast<Players>(0);
    }
}

// playerUsing is 0 on a free tile; a missing tile counts as free.
bool anyOn(const WaypointGlobals* tile) {
    return tile && tile->playerUsing != 0;
}

bool anyOn(const std::vector<Ref<WaypointGlobals>>& tiles) {
    for (const Ref<WaypointGlobals>& t : tiles)
        if (anyOn(t.get())) return true;
    return false;
}

bool nobodyMoving() {
    const PlayerManager* pm = PlayerManager::Instance.get();
    return !pm || pm->playersMoving == 0;
}

}  // namespace sl::tutorial
