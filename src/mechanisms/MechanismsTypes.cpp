// Registration of the mechanisms subsystem's types.
#include "GameTypes.h"
#include "mechanisms/GroundButton.h"
#include "mechanisms/Moveable.h"
#include "platform/Registry.h"

namespace sl {

void registerMechanismsTypes(Registry& r) {
    r.enumeration<GroundButton::ButtonStates>(
        "GroundButton.ButtonStates",
        {{"inactive", 0}, {"highlighted", 1}, {"active", 2}, {"activeRelease", 3}});
    r.component<GroundButton>("GroundButton");

    r.enumeration<Moveable::MoveableTypes>(
        "Moveable.MoveableTypes", {{"Spinner", 0}, {"Mover", 1}, {"WeightedPlatform", 2}});
    r.component<Moveable>("Moveable").field("moveableType", &Moveable::moveableType);
}

}  // namespace sl
