// Registration of the exit door's types.
#include "GameTypes.h"
#include "board/Waypoint.h"
#include "door/Door.h"
#include "door/DoorConnector.h"
#include "door/DoorPiece.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "scenery/ChangeVertexColors.h"

namespace sl {

void registerDoorTypes(Registry& r) {
    // Door::reportState holds its own list of these names, so a new state has to be added in both
    // places.
    r.enumeration<Door::DoorStates>("Door.DoorStates", {{"Passive", Door::DoorStates::Passive},
                                                        {"Active", Door::DoorStates::Active},
                                                        {"Solved", Door::DoorStates::Solved}});
    // A new shape also needs a chamber definition in DoorPiece and a case in Definition(), which
    // otherwise falls back to emptyPiece.
    r.enumeration<DoorPiece::Pieces>("DoorPiece.Pieces", {{"Empty", DoorPiece::Pieces::Empty},
                                                          {"Straight", DoorPiece::Pieces::Straight},
                                                          {"Corner", DoorPiece::Pieces::Corner},
                                                          {"EndCap", DoorPiece::Pieces::EndCap},
                                                          {"T", DoorPiece::Pieces::T}});
    // Only the links to fill objects and connectors are registered. The power flags, fades and
    // owning piece are run-time state that DoorPiece sets itself.
    r.record<DoorPiece::Channel>("DoorPiece.Channel")
        .field("primaryFillObjects", &DoorPiece::Channel::primaryFillObjects)
        .field("doorConnectors", &DoorPiece::Channel::doorConnectors);
    // Holds a list of the Channel records registered just above.
    r.record<DoorPiece::Piece>("DoorPiece.Piece")
        .field("mainObject", &DoorPiece::Piece::mainObject)
        .field("channels", &DoorPiece::Piece::channels);
    // The state, the turn counter and the camera and animator references are left out, since
    // onFirstFrame and play set them. Shake and Impact are registered by name for the door's
    // animations to call.
    r.component<Door>("Door")
        .field("unlitColor", &Door::unlitColor)
        .field("litColor", &Door::litColor)
        .field("gemColor", &Door::gemColor)
        .field("innerDoor", &Door::innerDoor)
        .field("outerDoor", &Door::outerDoor)
        .field("doorPieces", &Door::doorPieces)
        .field("doorOpenSound", &Door::doorOpenSound)
        .field("doorUnlockSound", &Door::doorUnlockSound)
        .field("celebratorySound", &Door::celebratorySound)
        .method("Shake", &Door::Shake)
        .method("Impact", &Door::Impact);
    // Each of the five shapes has its own definition here, but piece selects the single one whose
    // chambers are used. RotatePiece is registered so that it can be called by name.
    r.component<DoorPiece>("DoorPiece")
        .field("myWaypoint", &DoorPiece::myWaypoint)
        .field("piece", &DoorPiece::piece)
        .field("canRotate", &DoorPiece::canRotate)
        .field("powerSource", &DoorPiece::powerSource)
        .field("stoneColor", &DoorPiece::stoneColor)
        .field("fillChamber", &DoorPiece::fillChamber)
        .field("emptyPiece", &DoorPiece::emptyPiece)
        .field("cornerPiece", &DoorPiece::cornerPiece)
        .field("straightPiece", &DoorPiece::straightPiece)
        .field("endCapPiece", &DoorPiece::endCapPiece)
        .field("tPiece", &DoorPiece::tPiece)
        .field("mainPowerStoneCols", &DoorPiece::mainPowerStoneCols)
        .field("accentPowerStoneCols", &DoorPiece::accentPowerStoneCols)
        .field("rotateCurve", &DoorPiece::rotateCurve)
        .field("translateCurve", &DoorPiece::translateCurve)
        .field("startRotation", &DoorPiece::startRotation)
        .method("RotatePiece", &DoorPiece::RotatePiece);
    // Has no fields: trigger contacts fill connected, and DoorPiece::onFirstFrame assigns the
    // chamber.
    r.component<DoorConnector>("DoorConnector");
}

}  // namespace sl
