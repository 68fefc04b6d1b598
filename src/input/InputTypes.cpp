// Registration of the input subsystem's types.
#include "GameTypes.h"
#include "board/Waypoint.h"
#include "camera/CameraMaster.h"
#include "characters/Player.h"
#include "flow/GameManager.h"
#include "input/PlayerAppearance.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "mechanisms/Breakable.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Registry.h"
#include "platform/animation/Animator.h"
#include "platform/render/RenderAssets.h"

namespace sl {

void registerInputTypes(Registry& r) {
    r.enumeration<Players>("Players",
                           {{"Player1_Green", Players::Player1_Green},
                            {"Player2_Blue", Players::Player2_Blue},
                            {"Player3_Orange", Players::Player3_Orange},
                            {"All", Players::All}},
                           true);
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

    r.component<PlayerAppearance>("PlayerAppearance")
        .field("playerMaterial", &PlayerAppearance::playerMaterial)
        .field("fadeBlend", &PlayerAppearance::fadeBlend)
        .field("anim", &PlayerAppearance::anim)
        .field("unselectedFadeAmount", &PlayerAppearance::unselectedFadeAmount)
        .field("fakeLightingFadeAmount", &PlayerAppearance::fakeLightingFadeAmount);

    r.record<PlayerColors::ColorProfile>("PlayerColors.ColorProfile")
        .field("player", &PlayerColors::ColorProfile::player)
        .field("primary", &PlayerColors::ColorProfile::primary)
        .field("accent", &PlayerColors::ColorProfile::accent)
        .field("tertiary", &PlayerColors::ColorProfile::tertiary)
        .field("GUI", &PlayerColors::ColorProfile::GUI)
        .field("texture", &PlayerColors::ColorProfile::texture)
        .field("profilePic", &PlayerColors::ColorProfile::profilePic)
        .field("editor", &PlayerColors::ColorProfile::editor);
    r.component<PlayerColors>("PlayerColors")
        .field("colorProfiles", &PlayerColors::colorProfiles)
        .field("playerEditorMaterial", &PlayerColors::playerEditorMaterial)
        .field("anim", &PlayerColors::anim)
        .field("Highlight", &PlayerColors::Highlight)
        .field("UpdateColors", &PlayerColors::UpdateColors);
}

}  // namespace sl
