// Small helpers the first level's tutorials share: the checkpoint counter, message requests and
// where the characters stand.
#pragma once

#include <vector>

#include "platform/Object.h"

namespace sl {

class UIMessage;
class WaypointGlobals;

namespace tutorial {

// GameManager.CurrentCheckpoint, 0 without a game manager.
int checkpoint();
// Queues the message unless it is missing.
void queue(UIMessage* m);
// Asks the message to close.
void dismiss(UIMessage* m);
bool queued(const UIMessage* m);
bool dismissed(const UIMessage* m);
// Characters may neither move nor be selected (a lesson is about to speak).
void holdPlayers();
// Any character stands on one of the tiles.
bool anyOn(const std::vector<Ref<WaypointGlobals>>& tiles);
bool anyOn(const WaypointGlobals* tile);
// No character walks.
bool nobodyMoving();

}  // namespace tutorial
}  // namespace sl
