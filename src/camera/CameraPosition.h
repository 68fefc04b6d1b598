// One authored camera position of a level: the pivot's place (this object), the mount's place
// and turn (its first child), the field of view there and how the move away from it goes.
#pragma once

#include "platform/Component.h"
#include "platform/Curve.h"

namespace sl {

class CameraPosition : public Component {
public:
    float timeToNext = 4.5f;                     // seconds of the move to the next position
    Curve translationEase = Curve::easeInOut();  // positions and field of view, by time
    Curve rotationEase = Curve::easeInOut();     // the mount's turn, by time
    float FOV = 26;                              // horizontal field of view, degrees
};

}  // namespace sl
