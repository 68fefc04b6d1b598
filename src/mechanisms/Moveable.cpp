#include "mechanisms/Moveable.h"

#include <algorithm>

namespace sl {

void Moveable::AddPlayer(int player, bool reset) {
    (void)reset;
    if (std::find(playersOnPlatform.begin(), playersOnPlatform.end(), player) ==
        playersOnPlatform.end())
        playersOnPlatform.push_back(player);
}

void Moveable::RemovePlayer(int player, bool reset) {
    (void)reset;
    playersOnPlatform.erase(std::remove(playersOnPlatform.begin(), playersOnPlatform.end(), player),
                            playersOnPlatform.end());
}

}  // namespace sl
