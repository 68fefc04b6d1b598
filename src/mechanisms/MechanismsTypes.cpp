// Registration of the mechanisms subsystem's types.
#include "GameTypes.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "checkpoints/Checkpoint.h"
#include "mechanisms/Breakable.h"
#include "mechanisms/CollapseBridge.h"
#include "mechanisms/GroundButton.h"
#include "mechanisms/LaserPlatform.h"
#include "mechanisms/Lever.h"
#include "mechanisms/LeverControlled.h"
#include "mechanisms/Moveable.h"
#include "platform/Registry.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"

namespace sl {

void registerMechanismsTypes(Registry& r) {
    r.enumeration<GroundButton::ButtonStates>(
        "GroundButton.ButtonStates",
        {{"inactive", 0}, {"highlighted", 1}, {"active", 2}, {"activeRelease", 3}});
    r.component<GroundButton>("GroundButton")
        .field("player", &GroundButton::player)
        .field("oneWay", &GroundButton::oneWay)
        .field("releaseDelay", &GroundButton::releaseDelay)
        .field("myCheckpoint", &GroundButton::myCheckpoint)
        .field("highlightedColor", &GroundButton::highlightedColor)
        .field("activeColor", &GroundButton::activeColor)
        .field("myWaypointGlobals", &GroundButton::myWaypointGlobals)
        .field("onSound", &GroundButton::onSound)
        .field("offSound", &GroundButton::offSound);

    r.component<CollapseBridge>("CollapseBridge")
        .field("waypointStart", &CollapseBridge::waypointStart)
        .field("waypointEnd", &CollapseBridge::waypointEnd)
        .field("stopTarget", &CollapseBridge::stopTarget);

    r.component<LaserPlatform>("LaserPlatform")
        .base<Waypoint>()
        .field("myCheckpoint", &LaserPlatform::myCheckpoint)
        .field("master", &LaserPlatform::master);

    r.record<LeverControlled::ControlledAnimator>("LeverControlled.ControlledAnimator")
        .field("animator", &LeverControlled::ControlledAnimator::animator)
        .field("delay", &LeverControlled::ControlledAnimator::delay)
        .field("soundEffect", &LeverControlled::ControlledAnimator::soundEffect);
    r.component<LeverControlled>("LeverControlled")
        .field("enableObjects", &LeverControlled::enableObjects)
        .field("enableLinks", &LeverControlled::enableLinks)
        .field("enableDelay", &LeverControlled::enableDelay)
        .field("controlledAnimators", &LeverControlled::controlledAnimators);

    r.component<Lever>("Lever")
        .base<Waypoint>()
        .field("capCol", &Lever::capCol)
        .field("leverControlled", &Lever::leverControlled)
        .field("soundEffect", &Lever::soundEffect)
        .field("myCheckpoint", &Lever::myCheckpoint);

    r.component<Breakable>("Breakable")
        .field("hasCollectable", &Breakable::hasCollectable)
        .field("ID", &Breakable::ID)
        .field("normalObject", &Breakable::normalObject)
        .field("smashedObject", &Breakable::smashedObject)
        .field("smashSound", &Breakable::smashSound)
        .field("shinySound", &Breakable::shinySound)
        .field("particles", &Breakable::particles);

    r.enumeration<Moveable::MoveableTypes>("Moveable.MoveableTypes",
                                           {{"Spinner", 0}, {"Mover", 1}, {"WeightedPlatform", 2}});
    r.component<Moveable>("Moveable").field("moveableType", &Moveable::moveableType);
}

}  // namespace sl
