#include "board/LadderMiddle.h"

#include "board/Waypoint.h"
#include "platform/GameObject.h"

namespace sl {

Waypoint* LadderMiddle::GetTargetWaypoint(float currentHeight) const {
    // Without a foot there is no height to compare with: the top is the only answer left.
    if (!lowerWaypoint) return upperWaypoint.get();
    if (currentHeight <= lowerWaypoint->transform().position().y + 0.5f) return upperWaypoint.get();
    return lowerWaypoint.get();
}

}  // namespace sl
