// Registration of the scenery subsystem's types.
#include "GameTypes.h"
#include "flow/Intro.h"
#include "flow/Outro.h"
#include "input/PlayerColors.h"
#include "platform/Registry.h"
#include "platform/render/RenderAssets.h"
#include "scenery/ChangeVertexColors.h"
#include "scenery/ColorAdjuster.h"
#include "scenery/ColorManager.h"
#include "scenery/Parallax.h"

namespace sl {

// Ties each registered name to a C++ type or member. The names are separate strings, so renaming a
// member in C++ leaves its registered name as it was. State that the code works out for itself,
// such as ColorManager's useFade and ChangeColorItems, is not listed.
void registerSceneryTypes(Registry& r) {
    // The same three values that the switch in UpdateVertexColors handles; a new one needs a case
    // there too, or its items are skipped.
    r.enumeration<ColorManager::ColorOptions>("ColorManager.ColorOptions",
                                              {{"Primary", ColorManager::ColorOptions::Primary},
                                               {"Accent", ColorManager::ColorOptions::Accent},
                                               {"Tertiary", ColorManager::ColorOptions::Tertiary}});
    // A record, not a component: the struct has no Component base and is held by value in
    // ColorManager's colorAdjusters.
    r.record<ColorAdjuster>("ColorAdjuster")
        .field("material", &ColorAdjuster::material)
        .field("topColor", &ColorAdjuster::topColor)
        .field("bottomColor", &ColorAdjuster::bottomColor)
        .field("frontTopColor", &ColorAdjuster::frontTopColor)
        .field("frontBottomColor", &ColorAdjuster::frontBottomColor)
        .field("leftTopColor", &ColorAdjuster::leftTopColor)
        .field("leftBottomColor", &ColorAdjuster::leftBottomColor)
        .field("rightTopColor", &ColorAdjuster::rightTopColor)
        .field("rightBottomColor", &ColorAdjuster::rightBottomColor)
        .field("gradientStartY", &ColorAdjuster::gradientStartY)
        .field("gradientHeight", &ColorAdjuster::gradientHeight)
        .field("lightColor", &ColorAdjuster::lightColor)
        .field("lightMapColor", &ColorAdjuster::lightMapColor)
        .field("lightMapPower", &ColorAdjuster::lightMapPower)
        .field("ambientColor", &ColorAdjuster::ambientColor)
        .field("ambientPower", &ColorAdjuster::ambientPower);
    // Before the tinted objects register with it.
    r.component<ColorManager>("ColorManager")
        .order(-50)
        .field("playerColors", &ColorManager::playerColors)
        .field("skyTop", &ColorManager::skyTop)
        .field("skyBottom", &ColorManager::skyBottom)
        .field("skyRamp", &ColorManager::skyRamp)
        .field("colorAdjusters", &ColorManager::colorAdjusters)
        .field("ButtonMainOff", &ColorManager::ButtonMainOff)
        .field("ButtonAccentOff", &ColorManager::ButtonAccentOff)
        .field("ButtonTertiaryOff", &ColorManager::ButtonTertiaryOff)
        .field("skyMaterial", &ColorManager::skyMaterial)
        .field("simpleColorMaterial", &ColorManager::simpleColorMaterial)
        .method("NextColorProfile", &ColorManager::NextColorProfile);
    // Only the settings are listed; onCreate finds the mesh, particles and line on the object
    // itself.
    r.component<ChangeVertexColors>("ChangeVertexColors")
        .field("Player", &ChangeVertexColors::Player)
        .field("MatchColor", &ChangeVertexColors::MatchColor)
        .field("AutoUpdateColor", &ChangeVertexColors::AutoUpdateColor)
        .field("FadeWhenUnselected", &ChangeVertexColors::FadeWhenUnselected)
        .field("MaxFade", &ChangeVertexColors::MaxFade)
        .field("applySimpleMaterial", &ChangeVertexColors::applySimpleMaterial);
    // EndDrag tests intro and outro before use, so a scene can set just the one it has. The
    // animator is left out because onFirstFrame overwrites it with the one on the root, and
    // canOpenDoor because onFrame works it out again whenever no drag is on.
    r.component<Parallax>("Parallax")
        .field("intro", &Parallax::intro)
        .field("outro", &Parallax::outro)
        .field("minumumDragDistance", &Parallax::minumumDragDistance)
        .field("maxVelocity", &Parallax::maxVelocity)
        .field("lerpTimes", &Parallax::lerpTimes);
}

}  // namespace sl
