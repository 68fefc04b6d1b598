// The runner's state probe: one record of what the player could see of a level at this frame,
// for playthroughs and scene tests to assert on instead of reaching into the game's objects.
#pragma once

#include <nlohmann/json.hpp>

namespace sl {

class World;

// {"scene", "checkpoint" (the counter), "selected", "tapMode",
//  "characters": [{"number", "tile", "position", "state"}],
//  "checkpoints": [{"name", "state"}], "buttons": [{"name", "player", "state"}],
//  "door", "collectables": [bool]}. Positions are rounded to a thousandth.
nlohmann::ordered_json stateProbe(World& world);

}  // namespace sl
