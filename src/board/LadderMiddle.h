// The middle of a ladder: a tap on it means the ladder's other end.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Waypoint;

class LadderMiddle : public Component {
public:
    Ref<Waypoint> upperWaypoint;
    Ref<Waypoint> lowerWaypoint;

    Waypoint* GetTargetWaypoint(float currentHeight) const;
};

}  // namespace sl
