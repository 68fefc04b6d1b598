/*
 * Ties an option to its tile's shared state and switches its links, passing the change on to the
 * partner options of ladders and portals.
 */
#include "board/Waypoint.h"

#include "board/WaypointGlobals.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace sl {

void Waypoint::onCreate() {
    globals = getComponent<WaypointGlobals>();
}

void Waypoint::ActivateTile(bool activate) {
    activated = activate;
    if (activatedAnimator) activatedAnimator->setBool("Activate", activate);
}

void Waypoint::SetLinkStates(bool state, int indexInGlobals) {
    (void)indexInGlobals;
    linkActive = state;
    // A ladder top also switches the LadderBottom options on the tile it links to; without that
    // tile's globals only its own flag changes.
    if (tileOption != TileType::LadderTop || !linkedWaypoint || !linkedWaypoint->globals) return;
    for (const Ref<Waypoint>& option : linkedWaypoint->globals->waypointOptions)
        if (option && option->tileOption == TileType::LadderBottom) option->linkActive = state;
}

void Waypoint::EnablePortals(bool enabled) {
    Waypoint* portal = nullptr;
    if (tileOption == TileType::Portal) {
        portal = this;
    } else if (tileOption == TileType::PortalDoor) {
        // A door acts through the portal on its first child; with no child, nothing changes.
        if (gameObject().childCount() > 0) portal = gameObject().child(0).getComponent<Waypoint>();
    } else {
        return;
    }
    if (!portal) return;
    portal->linkActive = enabled;
    // Both ends switch together, so the pair stays passable or shut in both directions.
    if (portal->linkedWaypoint) portal->linkedWaypoint->linkActive = enabled;
}

}  // namespace sl
