// Registration of the board subsystem's types.
#include "GameTypes.h"
#include "board/LadderMiddle.h"
#include "board/Pathfinder.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/PlayerStates.h"
#include "mechanisms/GroundButton.h"
#include "mechanisms/Moveable.h"
#include "platform/Registry.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

namespace sl {

void registerBoardTypes(Registry& r) {
    // The characters' states are stored per option by the search, so the board names them.
    r.enumeration<PlayerStates>("Player.PlayerStates", {{"Sitting", 0},
                                                        {"Sitting_Boosting", 1},
                                                        {"Idle", 2},
                                                        {"LaserIdle", 3},
                                                        {"Walking", 4},
                                                        {"Teleport", 5},
                                                        {"JumpToNext", 6},
                                                        {"HopDown", 7},
                                                        {"HopUp", 8},
                                                        {"HopOver", 9},
                                                        {"LadderUp1", 10},
                                                        {"LadderUp2", 11},
                                                        {"LadderDown1", 12},
                                                        {"LadderDown2", 13},
                                                        {"LadderUp1_IntoBoosted", 14},
                                                        {"LadderUp2_IntoBoosted", 15},
                                                        {"LadderDown1_IntoBoosted", 16},
                                                        {"LadderDown2_IntoBoosted", 17},
                                                        {"BoostUp", 18},
                                                        {"BoostDown", 19},
                                                        {"BoostUp_IntoBoosted", 20},
                                                        {"LeverPull", 21},
                                                        {"LeverPull_FromBoosted", 22},
                                                        {"AtDoor_InGame", 23}});
    r.enumeration<Waypoint::TileType>("Waypoint.TileType", {{"Generic", 0},
                                                            {"LadderBottom", 1},
                                                            {"LadderTop", 2},
                                                            {"Lever", 3},
                                                            {"CollapseBridge", 4},
                                                            {"WeightButton", 5},
                                                            {"CheckpointRune", 6},
                                                            {"DoorButton", 7},
                                                            {"PortalDoor", 8},
                                                            {"Portal", 9},
                                                            {"SpinPlatform", 10},
                                                            {"LaserBridge", 11},
                                                            {"LadderMiddle", 12},
                                                            {"Elevator", 13}});
    r.enumeration<WaypointGlobals::SurfaceTypes>(
        "WaypointGlobals.SurfaceTypes", {{"Stone", 0}, {"Wood", 1}, {"Snow", 2}, {"Laser", 3}});

    // SetLinkStates takes two arguments, more than data can pass, so only code reaches it.
    r.component<Waypoint>("Waypoint")
        .field("tileOption", &Waypoint::tileOption)
        .field("offMeshLink", &Waypoint::offMeshLink)
        .field("linkedWaypoint", &Waypoint::linkedWaypoint)
        .field("linkActive", &Waypoint::linkActive)
        .field("activated", &Waypoint::activated)
        .field("activatedAnimator", &Waypoint::activatedAnimator)
        .field("globals", &Waypoint::globals)
        .field("pathfinderMoveMethod", &Waypoint::pathfinderMoveMethod)
        .field("moveMethod", &Waypoint::moveMethod)
        .field("nextTilePosition", &Waypoint::nextTilePosition)
        .method("ActivateTile", &Waypoint::ActivateTile)
        .method("EnablePortals", &Waypoint::EnablePortals);

    r.component<WaypointGlobals>("WaypointGlobals")
        .field("playerSpecificTile", &WaypointGlobals::playerSpecificTile)
        .field("animClip", &WaypointGlobals::animClip)
        .field("canBoostIn", &WaypointGlobals::canBoostIn)
        .field("canBoostOut", &WaypointGlobals::canBoostOut)
        .field("groundTarget", &WaypointGlobals::groundTarget)
        .field("myButton", &WaypointGlobals::myButton)
        .field("myMoveable", &WaypointGlobals::myMoveable)
        .field("SurfaceType", &WaypointGlobals::SurfaceType)
        .field("gCost", &WaypointGlobals::gCost)
        .field("hCost", &WaypointGlobals::hCost)
        .field("parent", &WaypointGlobals::parent)
        .field("walkable", &WaypointGlobals::walkable)
        .field("playerPathUsing", &WaypointGlobals::playerPathUsing)
        .field("playerUsing", &WaypointGlobals::playerUsing)
        .field("waypointOptions", &WaypointGlobals::waypointOptions);

    r.component<LadderMiddle>("LadderMiddle")
        .field("upperWaypoint", &LadderMiddle::upperWaypoint)
        .field("lowerWaypoint", &LadderMiddle::lowerWaypoint);

    r.component<Pathfinder>("Pathfinder")
        .field("waypointMask", &Pathfinder::waypointMask)
        .field("waypointBlockMask", &Pathfinder::waypointBlockMask);
}

}  // namespace sl
