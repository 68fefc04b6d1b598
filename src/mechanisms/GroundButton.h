// A pressure button on a tile. Only the type exists yet, so that tiles can refer to their button.
#pragma once

#include "platform/Component.h"

namespace sl {

class GroundButton : public Component {
public:
    enum class ButtonStates { inactive = 0, highlighted = 1, active = 2, activeRelease = 3 };
};

}  // namespace sl
