// One authored camera position of a level. So far: how long the move away from it lasts.
#pragma once

#include "platform/Component.h"

namespace sl {

class CameraPosition : public Component {
public:
    float timeToNext = 4.5f;  // seconds of the move from this position to the next
};

}  // namespace sl
