// Script commands that know the game (added as the game's subsystems arrive).
#include "app/Drivers.h"
#include "app/HeadlessRunner.h"

namespace sl {

void addGameScriptCommands(HeadlessRunner& runner) { (void)runner; }

}  // namespace sl
