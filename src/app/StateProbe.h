// The state probe: one record of what the player could see of the game at this frame, for
// playthroughs, scene tests and the browser page's test hook to assert on instead of reaching
// into the game's objects.
#pragma once

#include <nlohmann/json.hpp>

namespace sl {

class World;

// {"scene", "checkpoint" (the counter), "selected", "tapMode",
//  "characters": [{"number", "tile", "tilePosition", "position", "state"}],
//  "still" (no character moves), "checkpoints": [{"name", "state"}],
//  "buttons": [{"name", "player", "state"}], "door", "collectables": [bool],
//  "music", "effects" (volumes), "language", "menu", "story", "texts" (MenuProbe.h),
//  "interface" (InterfaceProbe.h)}, and what each StateReport component writes under its key.
// Numbers are rounded to a thousandth.
nlohmann::ordered_json stateProbe(World& world);

}  // namespace sl
