// A level object that travels between numbered positions carrying tiles. For now only its kind,
// which the path search reads to tell a hop between a weighted platform and its surroundings.
#pragma once

#include "platform/Component.h"

namespace sl {

class Moveable : public Component {
public:
    enum class MoveableTypes { Spinner = 0, Mover = 1, WeightedPlatform = 2 };

    MoveableTypes moveableType = MoveableTypes::Spinner;
};

}  // namespace sl
