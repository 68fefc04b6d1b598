// A level object that travels between numbered positions carrying tiles. So far its kind, which
// the path search reads to tell a hop between a weighted platform and its surroundings, and the
// characters standing on its tiles.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace sl {

class Moveable : public Component {
public:
    enum class MoveableTypes { Spinner = 0, Mover = 1, WeightedPlatform = 2 };

    MoveableTypes moveableType = MoveableTypes::Spinner;
    std::vector<int> playersOnPlatform;

    virtual void AddPlayer(int player, bool reset);
    virtual void RemovePlayer(int player, bool reset);
};

}  // namespace sl
