// Registration of the input subsystem's types.
#include "GameTypes.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "camera/CameraMaster.h"
#include "characters/Player.h"
#include "checkpoints/Checkpoint.h"
#include "door/DoorPiece.h"
#include "flow/GameManager.h"
#include "input/AutoActions.h"
#include "input/BoostChainArrow.h"
#include "input/GettingStuck_Tutorial.h"
#include "input/PlayerAppearance.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "input/TapToSelect.h"
#include "input/TutorialBoosting.h"
#include "input/TutorialBreakables.h"
#include "input/TutorialDoubleBoosting.h"
#include "input/TutorialMovement.h"
#include "mechanisms/Breakable.h"
#include "mechanisms/Lever.h"
#include "mechanisms/Moveable.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Registry.h"
#include "platform/animation/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIMessage.h"

namespace sl {

// Each call pairs a text name with an enumerator or a pointer to a member. The compiler checks the
// pointer but not the text, so a C++ rename leaves the registered name as it was, and a misspelled
// string still compiles.
void registerInputTypes(Registry& r) {
    // Of the three enumerations registered here, this is the one that passes a trailing true; the
    // other two leave that argument at its default.
    r.enumeration<Players>("Players",
                           {{"Player1_Green", Players::Player1_Green},
                            {"Player2_Blue", Players::Player2_Blue},
                            {"Player3_Orange", Players::Player3_Orange},
                            {"All", Players::All}},
                           true);
    // The prefix in the registered name is plain text and not derived from the C++ scope; the
    // records further down are registered without their enclosing class.
    r.enumeration<PlayerManager::TapModes>(
        "PlayerManager.TapModes", {{"normal", PlayerManager::TapModes::normal},
                                   {"door", PlayerManager::TapModes::door},
                                   {"justBreakables", PlayerManager::TapModes::justBreakables},
                                   {"noInput", PlayerManager::TapModes::noInput}});

    // Before the characters look it up.
    r.component<PlayerManager>("PlayerManager")
        .order(-50)
        .field("playerSpeed", &PlayerManager::playerSpeed)
        .field("player", &PlayerManager::player)
        .field("waypointMask", &PlayerManager::waypointMask)
        .field("playerMask", &PlayerManager::playerMask)
        .field("breakableMask", &PlayerManager::breakableMask)
        .field("doorPieceMask", &PlayerManager::doorPieceMask)
        .field("cameraReleaseCurve", &PlayerManager::cameraReleaseCurve);

    // The fade amounts, the material and the name of its float are registered, but not the running
    // state of the two fades (useLerp, elapsed time, start and target), which PlayerAppearance
    // fills in itself when a fade begins.
    r.component<PlayerAppearance>("PlayerAppearance")
        .field("playerMaterial", &PlayerAppearance::playerMaterial)
        .field("fadeBlend", &PlayerAppearance::fadeBlend)
        .field("anim", &PlayerAppearance::anim)
        .field("unselectedFadeAmount", &PlayerAppearance::unselectedFadeAmount)
        .field("fakeLightingFadeAmount", &PlayerAppearance::fakeLightingFadeAmount);

    // The record is registered ahead of PlayerColors, whose colorProfiles field follows below. Of
    // these fields, accent is the one BoostChainArrow uses to tint its texts and lines.
    r.record<PlayerColors::ColorProfile>("PlayerColors.ColorProfile")
        .field("player", &PlayerColors::ColorProfile::player)
        .field("primary", &PlayerColors::ColorProfile::primary)
        .field("accent", &PlayerColors::ColorProfile::accent)
        .field("tertiary", &PlayerColors::ColorProfile::tertiary)
        .field("GUI", &PlayerColors::ColorProfile::GUI)
        .field("texture", &PlayerColors::ColorProfile::texture)
        .field("profilePic", &PlayerColors::ColorProfile::profilePic)
        .field("editor", &PlayerColors::ColorProfile::editor);
    // UpdateColors is registered as a field here, not as a method; it has nothing to do with the
    // function of the same name in BoostChainArrow.
    r.component<PlayerColors>("PlayerColors")
        .field("colorProfiles", &PlayerColors::colorProfiles)
        .field("playerEditorMaterial", &PlayerColors::playerEditorMaterial)
        .field("anim", &PlayerColors::anim)
        .field("Highlight", &PlayerColors::Highlight)
        .field("UpdateColors", &PlayerColors::UpdateColors);

    // The members complete, CurrentPlayerColor and allowablePlayers are left out because
    // GetTargetColor recomputes them on each call. previousArrow is what links the arrows into a
    // chain, and an arrow without one acts as the first. Dismiss and TurnOff are registered as
    // methods so they can be reached by name.
    r.component<BoostChainArrow>("BoostChainArrow")
        .field("previousArrow", &BoostChainArrow::previousArrow)
        .field("alpha", &BoostChainArrow::alpha)
        .field("texts", &BoostChainArrow::texts)
        .field("lines", &BoostChainArrow::lines)
        .field("startingColor", &BoostChainArrow::startingColor)
        .field("anim", &BoostChainArrow::anim)
        .field("targetWaypoint", &BoostChainArrow::targetWaypoint)
        .field("playerRequired", &BoostChainArrow::playerRequired)
        .method("Dismiss", &BoostChainArrow::Dismiss)
        .method("TurnOff", &BoostChainArrow::TurnOff);
    // Like BoostChainArrow, this registers parameterless operations by name next to its fields, so
    // renaming StartAnim or Disable in C++ must leave these strings alone if something refers to
    // them.
    r.component<TapToSelect>("TapToSelect")
        .field("followObject", &TapToSelect::followObject)
        .field("anim", &TapToSelect::anim)
        .method("StartAnim", &TapToSelect::StartAnim)
        .method("Disable", &TapToSelect::Disable);

    // The three AutoActions registrations go from the inside out: first the enumeration, then the
    // record with a field of that type, then the component that holds a list of the records.
    r.enumeration<AutoActions::AutoAction::AvailableActions>(
        "AutoAction.AvailableActions",
        {{"SwitchCharacter", AutoActions::AutoAction::AvailableActions::SwitchCharacter},
         {"SetWaypoint", AutoActions::AutoAction::AvailableActions::SetWaypoint},
         {"NextCameraPosition", AutoActions::AutoAction::AvailableActions::NextCameraPosition},
         {"ClickDoorPiece", AutoActions::AutoAction::AvailableActions::ClickDoorPiece}});
    // The active flag is not registered, since AutoActions sets and clears it during playback.
    // Which of the last three fields matters depends on autoAction: SwitchCharacter reads
    // targetCharacter, SetWaypoint targetWaypoint, ClickDoorPiece doorPiece, and
    // NextCameraPosition none of them.
    r.record<AutoActions::AutoAction>("AutoAction")
        .field("autoAction", &AutoActions::AutoAction::autoAction)
        .field("waitBeforeAction", &AutoActions::AutoAction::waitBeforeAction)
        .field("targetCharacter", &AutoActions::AutoAction::targetCharacter)
        .field("targetWaypoint", &AutoActions::AutoAction::targetWaypoint)
        .field("doorPiece", &AutoActions::AutoAction::doorPiece);
    // The lessons start after the scene reset has made the permissions permissive.
    constexpr int lessonOrder = 10;
    // The six settings from useWalkTargets on have an effect only when overrideGameManagerSettings
    // is true, while changeWalkSpeed applies regardless, with 1 meaning no change. The playback
    // index currentAction is not registered and has a default of 0.
    r.component<AutoActions>("AutoActions")
        .order(lessonOrder)
        .field("Actions", &AutoActions::Actions)
        .field("changeWalkSpeed", &AutoActions::changeWalkSpeed)
        .field("overrideGameManagerSettings", &AutoActions::overrideGameManagerSettings)
        .field("useWalkTargets", &AutoActions::useWalkTargets)
        .field("useLevelFadeIn", &AutoActions::useLevelFadeIn)
        .field("useCharacterHighlighting", &AutoActions::useCharacterHighlighting)
        .field("useCharacterFakeLighting", &AutoActions::useCharacterFakeLighting)
        .field("buttonsAlwaysOn", &AutoActions::buttonsAlwaysOn)
        .field("turnPlayersOffInstantly", &AutoActions::turnPlayersOffInstantly);
    // The field walkInDialogue and the method WalkInDialogue differ only in the case of their
    // first letter, so the spelling decides which of the two a name refers to.
    r.component<TutorialMovement>("TutorialMovement")
        .order(lessonOrder)
        .field("walkInDialogue", &TutorialMovement::walkInDialogue)
        .field("switchCharMessage", &TutorialMovement::switchCharMessage)
        .field("simpleMoveMessage", &TutorialMovement::simpleMoveMessage)
        .field("orangeTarget", &TutorialMovement::orangeTarget)
        .method("WalkInDialogue", &TutorialMovement::WalkInDialogue);
    // All components from AutoActions down share the one lessonOrder value, so that number sets no
    // order among them; a lesson that depends on another would need a value of its own.
    r.component<TutorialBoosting>("TutorialBoosting")
        .order(lessonOrder)
        .field("runeCrossedDialogue", &TutorialBoosting::runeCrossedDialogue)
        .field("placeAgainstWall", &TutorialBoosting::placeAgainstWall)
        .field("climbUp", &TutorialBoosting::climbUp)
        .field("wallWaypoints", &TutorialBoosting::wallWaypoints)
        .field("upperWaypoints", &TutorialBoosting::upperWaypoints);
    // The field here is upperWaypoint, in the singular, while TutorialBoosting registers
    // upperWaypoints; the two names are not interchangeable.
    r.component<TutorialDoubleBoosting>("TutorialDoubleBoosting")
        .order(lessonOrder)
        .field("boostChain", &TutorialDoubleBoosting::boostChain)
        .field("dontForget", &TutorialDoubleBoosting::dontForget)
        .field("upperWaypoint", &TutorialDoubleBoosting::upperWaypoint)
        .field("middleWaypoint", &TutorialDoubleBoosting::middleWaypoint);
    // A further lesson that relies on the permissions left by the scene reset needs the same order
    // call as this one.
    r.component<TutorialBreakables>("TutorialBreakables")
        .order(lessonOrder)
        .field("breakableMessages", &TutorialBreakables::breakableMessages)
        .field("targetBreakable", &TutorialBreakables::targetBreakable);
    // AtCorrectPosition is left out because Stuck recomputes it. The record serves three fields of
    // GettingStuck_Tutorial: StuckPlayer and the two lists of other characters.
    r.record<GettingStuck_Tutorial::PlayerAndWaypoints>("PlayerAndWaypoints")
        .field("Player", &GettingStuck_Tutorial::PlayerAndWaypoints::Player)
        .field("Waypoints", &GettingStuck_Tutorial::PlayerAndWaypoints::Waypoints);
    // The moveable may stay unset: Stuck then ignores stuckPosition and judges by the tiles alone.
    r.record<GettingStuck_Tutorial::MoveableAndPosition>("MoveableAndPosition")
        .field("moveable", &GettingStuck_Tutorial::MoveableAndPosition::moveable)
        .field("stuckPosition", &GettingStuck_Tutorial::MoveableAndPosition::stuckPosition);
    // Without myCheckpoint the component does nothing, as onFrame returns at once. The lever is
    // optional, and a missing one counts as not activated.
    r.component<GettingStuck_Tutorial>("GettingStuck_Tutorial")
        .order(lessonOrder)
        .field("myCheckpoint", &GettingStuck_Tutorial::myCheckpoint)
        .field("StuckPlayer", &GettingStuck_Tutorial::StuckPlayer)
        .field("WhereOtherPlayersCantBe", &GettingStuck_Tutorial::WhereOtherPlayersCantBe)
        .field("WhereOtherPlayersMustBe", &GettingStuck_Tutorial::WhereOtherPlayersMustBe)
        .field("PositionWhereMoveableIsStuck", &GettingStuck_Tutorial::PositionWhereMoveableIsStuck)
        .field("lever", &GettingStuck_Tutorial::lever)
        .field("FontColor", &GettingStuck_Tutorial::FontColor);
}

}  // namespace sl
