/*
 * Gathers the Waypoint components on the tile's own object as its options, replacing any earlier
 * list.
 */
#include "board/WaypointGlobals.h"

#include "board/Waypoint.h"
#include "platform/GameObject.h"

namespace sl {

void WaypointGlobals::onCreate() {
    playerPathUsing = 0;
    waypointOptions.clear();
    for (Waypoint* option : getComponents<Waypoint>())
        waypointOptions.emplace_back(option);
}

}  // namespace sl
