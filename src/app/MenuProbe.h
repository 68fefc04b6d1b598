// The state probe's part for the menus and story scenes: the menu's screen and level strip, the
// story's timeline, the language, and every interface text the player can see.
#pragma once

#include <nlohmann/json.hpp>

namespace sl {

class World;

// {"screen", "canInteract", "canOpenLevels", "playLabel", "centred", "strip", "code",
//  "levels": [{"name", "locked", "coinsNeeded", "usable", "checkpoint", "coins",
//  "found"}]}, or null outside the menu.
nlohmann::ordered_json menuProbe(World& world);
// {"time", "canOpenDoor", "gliding"} of the story's timeline, or null without one.
nlohmann::ordered_json storyProbe(World& world);
// The current language's name ("German"), or null without a language manager.
nlohmann::ordered_json languageProbe(World& world);
// [{"name", "text", "fits"}] of the interface texts on screen (shown, not faded out, not
// empty); "fits" is false for a text that runs out of its rectangle or cuts a word.
nlohmann::ordered_json textsProbe(World& world);

}  // namespace sl
