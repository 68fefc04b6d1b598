// A bridge tile that falls once used. Sits on the parent of the bridge's tile; the character
// crossing it sets where it is sent next.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Waypoint;

class CollapseBridge : public Component {
public:
    Ref<Waypoint> waypointStart;
    Ref<Waypoint> waypointEnd;
    Ref<Waypoint> stopTarget;
};

}  // namespace sl
