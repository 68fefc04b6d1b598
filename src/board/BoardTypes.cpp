// Registration of the board subsystem's types.
#include "GameTypes.h"
#include "board/LadderMiddle.h"
#include "board/Pathfinder.h"
#include "board/PlayerStates.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "mechanisms/GroundButton.h"
#include "mechanisms/Moveable.h"
#include "platform/Registry.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

namespace sl {

// Enumerations are registered ahead of the components whose fields use them: pathfinderMoveMethod
// and moveMethod hold PlayerStates, tileOption a TileType and SurfaceType a SurfaceTypes. Rows
// pair a text with an enumerator by name, not by number, so reordering the C++ enum leaves the
// pairs intact, while a new enumerator has no text until a row is added.
void registerBoardTypes(Registry& r) {
    // The characters' states are stored per option by the search, so the board names them.
    r.enumeration<PlayerStates>("Player.PlayerStates",
                                {{"Sitting", PlayerStates::Sitting},
                                 {"Sitting_Boosting", PlayerStates::Sitting_Boosting},
                                 {"Idle", PlayerStates::Idle},
                                 {"LaserIdle", PlayerStates::LaserIdle},
                                 {"Walking", PlayerStates::Walking},
                                 {"Teleport", PlayerStates::Teleport},
                                 {"JumpToNext", PlayerStates::JumpToNext},
                                 {"HopDown", PlayerStates::HopDown},
                                 {"HopUp", PlayerStates::HopUp},
                                 {"HopOver", PlayerStates::HopOver},
                                 {"LadderUp1", PlayerStates::LadderUp1},
                                 {"LadderUp2", PlayerStates::LadderUp2},
                                 {"LadderDown1", PlayerStates::LadderDown1},
                                 {"LadderDown2", PlayerStates::LadderDown2},
                                 {"LadderUp1_IntoBoosted", PlayerStates::LadderUp1_IntoBoosted},
                                 {"LadderUp2_IntoBoosted", PlayerStates::LadderUp2_IntoBoosted},
                                 {"LadderDown1_IntoBoosted", PlayerStates::LadderDown1_IntoBoosted},
                                 {"LadderDown2_IntoBoosted", PlayerStates::LadderDown2_IntoBoosted},
                                 {"BoostUp", PlayerStates::BoostUp},
                                 {"BoostDown", PlayerStates::BoostDown},
                                 {"BoostUp_IntoBoosted", PlayerStates::BoostUp_IntoBoosted},
                                 {"LeverPull", PlayerStates::LeverPull},
                                 {"LeverPull_FromBoosted", PlayerStates::LeverPull_FromBoosted},
                                 {"AtDoor_InGame", PlayerStates::AtDoor_InGame}});
    // Some of these values change how BoardView::refresh treats an option. A Lever counts as
    // raised until it is activated, a LaserBridge is a generic neighbour only for the character
    // that owns its tile, a Portal is never one, and a DoorButton stops being one while a
    // character is on it. The other types get no special test there, so a new type behaves like
    // Generic in those queries.
    r.enumeration<Waypoint::TileType>("Waypoint.TileType",
                                      {{"Generic", Waypoint::TileType::Generic},
                                       {"LadderBottom", Waypoint::TileType::LadderBottom},
                                       {"LadderTop", Waypoint::TileType::LadderTop},
                                       {"Lever", Waypoint::TileType::Lever},
                                       {"CollapseBridge", Waypoint::TileType::CollapseBridge},
                                       {"WeightButton", Waypoint::TileType::WeightButton},
                                       {"CheckpointRune", Waypoint::TileType::CheckpointRune},
                                       {"DoorButton", Waypoint::TileType::DoorButton},
                                       {"PortalDoor", Waypoint::TileType::PortalDoor},
                                       {"Portal", Waypoint::TileType::Portal},
                                       {"SpinPlatform", Waypoint::TileType::SpinPlatform},
                                       {"LaserBridge", Waypoint::TileType::LaserBridge},
                                       {"LadderMiddle", Waypoint::TileType::LadderMiddle},
                                       {"Elevator", Waypoint::TileType::Elevator}});
    // The type's name is plural and the field on WaypointGlobals that holds it is singular, so the
    // two strings are not interchangeable. BoardView does not copy the surface into its tile
    // records, so it has no effect on the neighbour tests.
    r.enumeration<WaypointGlobals::SurfaceTypes>("WaypointGlobals.SurfaceTypes",
                                                 {{"Stone", WaypointGlobals::SurfaceTypes::Stone},
                                                  {"Wood", WaypointGlobals::SurfaceTypes::Wood},
                                                  {"Snow", WaypointGlobals::SurfaceTypes::Snow},
                                                  {"Laser", WaypointGlobals::SurfaceTypes::Laser}});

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

    // BoardView::readTile copies the costs, the walkable and boost flags, the owner and the
    // occupancy from here. In playerUsing and playerPathUsing 0 means nobody, and another number
    // is the character's. With playerUsing at 2, a search for character 1 sees the tile as
    // occupied by another, while a search for character 2 does not. The parent field is not
    // copied: a tile record starts a reading without one. BoardView finds options through an
    // object's components, not through waypointOptions.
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

    // Only the two waypoint references are bound and no method is, so data can set the ends but
    // cannot call anything on this component.
    r.component<LadderMiddle>("LadderMiddle")
        .field("upperWaypoint", &LadderMiddle::upperWaypoint)
        .field("lowerWaypoint", &LadderMiddle::lowerWaypoint);

    // The search hands its masks to BoardView::beginReading, which drops the kept rays of all
    // nodes when either mask differs from the last one. Changing a mask between searches therefore
    // costs new casts.
    r.component<Pathfinder>("Pathfinder")
        .field("waypointMask", &Pathfinder::waypointMask)
        .field("waypointBlockMask", &Pathfinder::waypointBlockMask);
}

}  // namespace sl
