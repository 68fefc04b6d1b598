// The state probe's part for a level's interface: the screen, the pause, the undo control, the
// permissions the messages set, the message on screen and the queue, the speech bubble, the
// tutorial overlays and hints showing.
#pragma once

#include <nlohmann/json.hpp>

namespace sl {

class World;

// {"screen", "paused", "undo" (usable), "forceUndo", "canMove", "checkpointCanMove",
//  "canSwitch": [characters], "message", "messageType", "typing", "shown" (characters of the
//  speech revealed), "speaker", "speech", "queue": [names], "bubble" (the followed object),
//  "counter" (the collectable counter's text), "overlays": [names], "hints": [followed names],
//  "gems": [{"visible", "found"}]}, or null outside a level.
nlohmann::ordered_json interfaceProbe(World& world);

}  // namespace sl
