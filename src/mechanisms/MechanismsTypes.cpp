// Registration of the mechanisms subsystem's types.
#include "GameTypes.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/Rune.h"
#include "mechanisms/Breakable.h"
#include "mechanisms/CollapseBridge.h"
#include "mechanisms/Gear.h"
#include "mechanisms/GroundButton.h"
#include "mechanisms/GroundButtonCheckpoint.h"
#include "mechanisms/GroundButtonDoor.h"
#include "mechanisms/GroundButtonMoveable.h"
#include "mechanisms/LaserPlatform.h"
#include "mechanisms/Lever.h"
#include "mechanisms/LeverControlled.h"
#include "mechanisms/Moveable.h"
#include "mechanisms/MoveableSlider.h"
#include "mechanisms/MoveableSpinner.h"
#include "mechanisms/MoveableWeightedPlatform.h"
#include "mechanisms/MultiGroundButtonEvent.h"
#include "mechanisms/Props.h"
#include "mechanisms/Reparent.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenery/ChangeVertexColors.h"

namespace sl {

// Ties each name to a member through a pointer to that member. GroundButton, LaserPlatform and
// Lever declare this function a friend, because it reaches private members of theirs:
// releaseDelay, master, particles and soundEffect. The names are plain strings, so renaming a
// member in C++ leaves its registered name unchanged. Nested types are registered ahead of the
// type that encloses them, and GroundButton and Moveable ahead of their subclasses; keep new
// entries in that order.
void registerMechanismsTypes(Registry& r) {
    // Covers the header's values 0 to 3. The member of this type, currentState, is not registered
    // as a field below; it starts as inactive and changes during play.
    r.enumeration<GroundButton::ButtonStates>(
        "GroundButton.ButtonStates",
        {{"inactive", GroundButton::ButtonStates::inactive},
         {"highlighted", GroundButton::ButtonStates::highlighted},
         {"active", GroundButton::ButtonStates::active},
         {"activeRelease", GroundButton::ButtonStates::activeRelease}});
    // Names are paired with enumerators, not with numbers, so reordering the enum leaves them
    // correct, while a new action needs a line of its own here to have a name.
    r.enumeration<GroundButtonEvent::AvailableActions>(
        "GroundButtonEvent.AvailableActions",
        {{"TriggerAnimator", GroundButtonEvent::AvailableActions::TriggerAnimator},
         {"HighlightCheckpointButtons",
          GroundButtonEvent::AvailableActions::HighlightCheckpointButtons},
         {"LeverControlledAction", GroundButtonEvent::AvailableActions::LeverControlledAction}});
    // The references anim, checkpoint and leverControlled are registered side by side, whichever
    // action is chosen; the action's own names come from the enumeration above.
    r.record<GroundButtonEvent>("GroundButtonEvent")
        .field("active", &GroundButtonEvent::active)
        .field("waitBeforeAction", &GroundButtonEvent::waitBeforeAction)
        .field("action", &GroundButtonEvent::action)
        .field("anim", &GroundButtonEvent::anim)
        .field("checkpoint", &GroundButtonEvent::checkpoint)
        .field("leverControlled", &GroundButtonEvent::leverControlled);
    // Pads refer to this component through their multiGroundButtonEvent field. A door pad inherits
    // that field, but its own ButtonActivation does not use it.
    r.component<MultiGroundButtonEvent>("MultiGroundButtonEvent")
        .field("Actions", &MultiGroundButtonEvent::Actions)
        .field("myCheckpoint", &MultiGroundButtonEvent::myCheckpoint);
    // Holds what the pad subclasses share through base. State that belongs to play, such as
    // active, currentState, the release timer and the blend values, is left out. highlightedColor
    // and activeColor do change during play but need their names here, since the animation clips
    // move them. releaseDelay is the set length of the delay, while releaseDelayTime stays
    // unregistered.
    r.component<GroundButton>("GroundButton")
        .field("player", &GroundButton::player)
        .field("oneWay", &GroundButton::oneWay)
        .field("releaseDelay", &GroundButton::releaseDelay)
        .field("myCheckpoint", &GroundButton::myCheckpoint)
        .field("multiGroundButtonEvent", &GroundButton::multiGroundButtonEvent)
        .field("highlightedColor", &GroundButton::highlightedColor)
        .field("activeColor", &GroundButton::activeColor)
        .field("buttonMoveable", &GroundButton::buttonMoveable)
        .field("myWaypointGlobals", &GroundButton::myWaypointGlobals)
        .field("mainColor", &GroundButton::mainColor)
        .field("accentColor", &GroundButton::accentColor)
        .field("tertiaryColor", &GroundButton::tertiaryColor)
        .field("buttonCheckpoint", &GroundButton::buttonCheckpoint)
        .field("buttonDoor", &GroundButton::buttonDoor)
        .field("onSound", &GroundButton::onSound)
        .field("offSound", &GroundButton::offSound);
    // Adds the rune to the base fields. It may stay empty: the pad then still rings and counts,
    // and just opens nothing.
    r.component<GroundButtonCheckpoint>("GroundButtonCheckpoint")
        .base<GroundButton>()
        .field("rune", &GroundButtonCheckpoint::rune);
    // The ring is the one member to set. The door is looked up on the parent object in the first
    // frame, and the glow and target colour arrive with a press, so none of these has a field.
    r.component<GroundButtonDoor>("GroundButtonDoor")
        .base<GroundButton>()
        .field("innerLine", &GroundButtonDoor::innerLine);
    // Entries run in list order and their delays add up: onDelay values of 0.5, 0 and 0.3 act 0.5,
    // 0.5 and 0.8 seconds after the press. Moving an entry therefore changes the timing of others.
    // The moveable and the animator are tested separately, so an entry may have just one of them.
    // offsetOnStart is applied in the first frame, unless the checkpoint is already complete.
    r.record<GroundButtonMoveable::ControlledByGroundButton>(
         "GroundButtonMoveable.ControlledByGroundButton")
        .field("moveable", &GroundButtonMoveable::ControlledByGroundButton::moveable)
        .field("moveDirection", &GroundButtonMoveable::ControlledByGroundButton::moveDirection)
        .field("animator", &GroundButtonMoveable::ControlledByGroundButton::animator)
        .field("offsetOnStart", &GroundButtonMoveable::ControlledByGroundButton::offsetOnStart)
        .field("onDelay", &GroundButtonMoveable::ControlledByGroundButton::onDelay)
        .field("offDelay", &GroundButtonMoveable::ControlledByGroundButton::offDelay);
    // The player number and checkpoint come from the base fields. Both matter in onCreate, which
    // copies the number to the coloured parts of each listed moveable and adds the pad to the
    // checkpoint's moveableButtons.
    r.component<GroundButtonMoveable>("GroundButtonMoveable")
        .base<GroundButton>()
        .field("buttonCircle", &GroundButtonMoveable::buttonCircle)
        .field("buttonSquare", &GroundButtonMoveable::buttonSquare)
        .field("buttonTriangle", &GroundButtonMoveable::buttonTriangle)
        .field("buttonFrame", &GroundButtonMoveable::buttonFrame)
        .field("controlledByMe", &GroundButtonMoveable::controlledByMe);

    r.component<CollapseBridge>("CollapseBridge")
        .field("waypointStart", &CollapseBridge::waypointStart)
        .field("waypointEnd", &CollapseBridge::waypointEnd)
        .field("stopTarget", &CollapseBridge::stopTarget);

    // The owner has no field here, because it is read from playerSpecificTile in the globals.
    // Without a master the tile keeps its parent, and without particles it opens and closes with
    // no sparks.
    r.component<LaserPlatform>("LaserPlatform")
        .base<Waypoint>()
        .field("changeVertexColors", &LaserPlatform::changeVertexColors)
        .field("rend", &LaserPlatform::rend)
        .field("myCheckpoint", &LaserPlatform::myCheckpoint)
        .field("master", &LaserPlatform::master)
        .field("particles", &LaserPlatform::particles);

    // A newly made entry has a delay of 1.5: its part switches on after 1.5 seconds and off after
    // 0.225. The sound is played on the delayed switch-on, so an immediate one ignores it.
    r.record<LeverControlled::ControlledAnimator>("LeverControlled.ControlledAnimator")
        .field("animator", &LeverControlled::ControlledAnimator::animator)
        .field("delay", &LeverControlled::ControlledAnimator::delay)
        .field("soundEffect", &LeverControlled::ControlledAnimator::soundEffect);
    // enableDelay serves objects and links alike and starts at 0; the animated parts ignore it and
    // use the delay in their own entries. Empty references in the three lists are skipped when
    // switching and when reporting.
    r.component<LeverControlled>("LeverControlled")
        .field("enableObjects", &LeverControlled::enableObjects)
        .field("enableLinks", &LeverControlled::enableLinks)
        .field("enableDelay", &LeverControlled::enableDelay)
        .field("controlledAnimators", &LeverControlled::controlledAnimators);

    // myCheckpoint is read in onCreate to join the checkpoint's levers, so it has to be set before
    // then. The collider, the sound and entries of leverControlled may be empty; each is tested
    // before use. RestorePointReset belongs to play and has no field.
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

    // A further type of moveable needs a line here as well as in the enum, or it has no registered
    // name.
    r.enumeration<Moveable::MoveableTypes>(
        "Moveable.MoveableTypes",
        {{"Spinner", Moveable::MoveableTypes::Spinner},
         {"Mover", Moveable::MoveableTypes::Mover},
         {"WeightedPlatform", Moveable::MoveableTypes::WeightedPlatform}});
    r.record<Moveable::MoveableAction>("Moveable.MoveableAction")
        .field("waypoint", &Moveable::MoveableAction::waypoint)
        .field("linkActive", &Moveable::MoveableAction::linkActive)
        .field("offMeshLink", &Moveable::MoveableAction::offMeshLink)
        .field("linkWaypoint", &Moveable::MoveableAction::linkWaypoint);
    // The slider, spinner and weighted platform below name this type as their base, so what they
    // have in common belongs in this list. The entries of changeVertexColors take their Player
    // from the GroundButtonMoveable that drives the moveable; a value set elsewhere is overwritten
    // when that pad is created.
    r.component<Moveable>("Moveable")
        .field("moveableType", &Moveable::moveableType)
        .field("lerpAdjuster", &Moveable::lerpAdjuster)
        .field("moveSpeed", &Moveable::moveSpeed)
        .field("canTriggerLerp", &Moveable::canTriggerLerp)
        .field("blockers", &Moveable::blockers)
        .field("blockersUpTime", &Moveable::blockersUpTime)
        .field("blockersDownTime", &Moveable::blockersDownTime)
        .field("triggersEnvAudio", &Moveable::triggersEnvAudio)
        .field("triggersEnvSimpleAudio", &Moveable::triggersEnvSimpleAudio)
        .field("audioClip", &Moveable::audioClip)
        .field("audioUsesButtonSwitch", &Moveable::audioUsesButtonSwitch)
        .field("autoMove", &Moveable::autoMove)
        .field("autoMoveInterval", &Moveable::autoMoveInterval)
        .field("pingPong", &Moveable::pingPong)
        .field("triggersCamShake", &Moveable::triggersCamShake)
        .field("triggersCamImpact", &Moveable::triggersCamImpact)
        .field("animator", &Moveable::animator)
        .field("StartActions", &Moveable::StartActions)
        .field("InMotionActions", &Moveable::InMotionActions)
        .field("EndActions", &Moveable::EndActions)
        .field("changeVertexColors", &Moveable::changeVertexColors);
    r.component<MoveableTarget>("MoveableTarget").field("hitsWall", &MoveableTarget::hitsWall);
    // platform, startingPosition and myTargets are not in Moveable's list. The weighted platform
    // registers fields with the same names for itself, so a change to one list does not reach the
    // other.
    r.component<MoveableSlider>("MoveableSlider")
        .base<Moveable>()
        .field("targetContainer", &MoveableSlider::targetContainer)
        .field("platform", &MoveableSlider::platform)
        .field("startingPosition", &MoveableSlider::startingPosition)
        .field("myTargets", &MoveableSlider::myTargets)
        .field("laserStart", &MoveableSlider::laserStart)
        .field("laserLookAt", &MoveableSlider::laserLookAt)
        .field("laserDust", &MoveableSlider::laserDust);
    // Has no fields to set; the entry just makes the type known by its name.
    r.component<SpinnerPlatform>("SpinnerPlatform");
    r.enumeration<MoveableSpinner::Axis>("MoveableSpinner.Axis", {{"x", MoveableSpinner::Axis::x},
                                                                  {"y", MoveableSpinner::Axis::y},
                                                                  {"z", MoveableSpinner::Axis::z}});
    r.component<MoveableSpinner>("MoveableSpinner")
        .base<Moveable>()
        .field("rotationAxis", &MoveableSpinner::rotationAxis)
        .field("rotationIncrement", &MoveableSpinner::rotationIncrement)
        .field("spin", &MoveableSpinner::spin)
        .field("platforms", &MoveableSpinner::platforms);
    // Names no base, so Moveable's fields do not apply to a gear, and its rotationIncrement is
    // registered apart from the spinner's.
    r.component<Gear>("Gear")
        .field("rickety", &Gear::rickety)
        .field("rotationIncrement", &Gear::rotationIncrement)
        .field("reverse", &Gear::reverse);
    r.component<MoveableWeightedPlatform>("MoveableWeightedPlatform")
        .base<Moveable>()
        .field("platform", &MoveableWeightedPlatform::platform)
        .field("startingPosition", &MoveableWeightedPlatform::startingPosition)
        .field("myTargets", &MoveableWeightedPlatform::myTargets)
        .field("sign", &MoveableWeightedPlatform::sign)
        .field("weightedPlatformPartner", &MoveableWeightedPlatform::weightedPlatformPartner)
        .field("gears", &MoveableWeightedPlatform::gears);
    // Holds the object and its parent in one record, so the two stay paired.
    r.record<Reparent::ReparentObject>("Reparent.ReparentObject")
        .field("targetObject", &Reparent::ReparentObject::targetObject)
        .field("targetParent", &Reparent::ReparentObject::targetParent);
    r.component<Reparent>("Reparent").field("reparentList", &Reparent::reparentList);

    r.component<TurnOnObjects>("TurnOnObjects")
        .field("gameObjects", &TurnOnObjects::gameObjects)
        .field("interval", &TurnOnObjects::interval)
        .field("startDelay", &TurnOnObjects::startDelay);
    // The one type here that registers methods besides its fields. Whatever looks them up by name
    // depends on these exact strings, and a search for C++ calls will not show such uses.
    r.component<SoundEffectTrigger>("SoundEffectTrigger")
        .field("soundEffect", &SoundEffectTrigger::soundEffect)
        .field("impact", &SoundEffectTrigger::impact)
        .field("hasEndParameter", &SoundEffectTrigger::hasEndParameter)
        .method("StartSoundEffect", &SoundEffectTrigger::StartSoundEffect)
        .method("StopSoundEffect", &SoundEffectTrigger::StopSoundEffect);
    // The player number is a field of its own here, unlike the laser platform's owner, which comes
    // from the globals.
    r.component<LaserBridge>("LaserBridge")
        .field("startDelay", &LaserBridge::startDelay)
        .field("phase", &LaserBridge::phase)
        .field("maxAlpha", &LaserBridge::maxAlpha)
        .field("player", &LaserBridge::player);
    // The times and alphas are six separate fields, not a list, which fixes their number at three
    // pairs. A fourth pair would need two new members and two more lines here.
    r.component<WaterSpinner>("WaterSpinner")
        .field("spinTransform", &WaterSpinner::spinTransform)
        .field("lineRenderer", &WaterSpinner::lineRenderer)
        .field("spin", &WaterSpinner::spin)
        .field("spinMultiplier", &WaterSpinner::spinMultiplier)
        .field("updateTransparency", &WaterSpinner::updateTransparency)
        .field("transparency0_Time", &WaterSpinner::transparency0_Time)
        .field("transparency0_Alpha", &WaterSpinner::transparency0_Alpha)
        .field("transparency1_Time", &WaterSpinner::transparency1_Time)
        .field("transparency1_Alpha", &WaterSpinner::transparency1_Alpha)
        .field("transparency2_Time", &WaterSpinner::transparency2_Time)
        .field("transparency2_Alpha", &WaterSpinner::transparency2_Alpha)
        .field("startColor", &WaterSpinner::startColor)
        .field("endColor", &WaterSpinner::endColor);
    // As in the lists above, each string repeats its member's name exactly. A member added to the
    // class stays unknown to the registry until it gets a line too.
    r.component<DecoTriangle>("DecoTriangle")
        .field("length", &DecoTriangle::length)
        .field("thickness", &DecoTriangle::thickness)
        .field("mainCol", &DecoTriangle::mainCol)
        .field("shadowCol", &DecoTriangle::shadowCol);
}

}  // namespace sl
