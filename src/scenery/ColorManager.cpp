/*
 * Keeps the registered objects painted in their character's profile colours. A new manager first
 * takes over from the earlier one, then writes the scene's gradients and sky to their materials.
 * The first frame forces a repaint; later frames repaint items whose character has UpdateColors
 * set, or all automatic items while the colour-blind screen is up.
 */
#include "scenery/ColorManager.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "input/PlayerColors.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "scenery/ChangeVertexColors.h"
#include "ui/CameraUI.h"
#include "ui/UIMessage.h"

namespace sl {

Ref<ColorManager> ColorManager::Instance;

// Gives null both for a number outside the list and for an empty slot, so callers need only one
// test.
PlayerColors* ColorManager::colorsOf(int n) const {
    if (n < 0 || n >= static_cast<int>(playerColors.size())) return nullptr;
    return playerColors[static_cast<size_t>(n)].get();
}

void ColorManager::onCreate() {
    // The previous scene's manager hands over the players' choices and the items that
    // registered with it before this one existed.
    if (ColorManager* old = Instance.get(); old && old != this) {
        // Players are matched by position in the list, and only the chosen profile is carried
        // over. This has to come before the old object is destroyed.
        for (size_t i = 0; i < playerColors.size(); ++i)
            if (PlayerColors* mine = playerColors[i].get())
                if (const PlayerColors* theirs = old->colorsOf(static_cast<int>(i)))
                    mine->ActiveProfile(theirs->ActiveProfile());
        for (const auto& item : old->ChangeColorItems)
            if (item) ChangeColorItems.push_back(item);
        world().destroy(old->gameObject());
    }
    Instance = this;
    world().keepAcrossLoads(gameObject());
    for (const ColorAdjuster& a : colorAdjusters)
        a.UpdateMaterial();
    if (skyMaterial) {
        skyMaterial->setColor("_Color2", skyTop);
        skyMaterial->setColor("_Color1", skyBottom);
        skyMaterial->setFloat("_Position", skyRamp);
    }
    const GameManager* gm = GameManager::Instance.get();
    // Without a game manager nothing is dimmed.
    useFade = gm && gm->useCharacterHighlighting && !gm->ButtonsAlwaysOn;
}

void ColorManager::onFirstFrame() {
    UpdateVertexColors(true);
}

void ColorManager::onFrame() {
    UpdateVertexColors(false);
}

void ColorManager::onDestroy() {
    // A replaced manager may be torn down after its successor has taken Instance, which must then
    // stay set.
    if (Instance.get() == this) Instance = nullptr;
}

void ColorManager::NextColorProfile(int pnum) {
    PlayerColors* pc = colorsOf(pnum);
    if (!pc) return;
    // The profile is read back after the change, so the material and the name text below get the
    // new colours.
    pc->ActiveProfile(pc->ActiveProfile() + 1);
    const PlayerColors::ColorProfile& p = pc->CurrentProfile();
    if (pc->playerEditorMaterial) {
        pc->playerEditorMaterial->setColor("_Tint", p.player);
        pc->playerEditorMaterial->setTexture("_Diffuse", p.texture);
    }
    if (CameraUI* ui = CameraUI::Instance.get())
        if (!ui->messages.empty() && ui->messages.front() && ui->messages.front()->player == pnum &&
            ui->nameText)
            ui->nameText->color = p.GUI;
}

void ColorManager::UpdateVertexColors(bool forceUpdate) {
    const bool colorBlindScreen =
        CameraUI::Instance && CameraUI::Instance->UIState == CameraUI::UIStates::colorBlind;
    for (const auto& ref : ChangeColorItems) {
        ChangeVertexColors* item = ref.get();
        if (!item || !item->AutoUpdateColor) continue;
        const PlayerColors* pc = colorsOf(item->Player);
        if (!pc) continue;
        if (!forceUpdate && !colorBlindScreen && !pc->UpdateColors) continue;
        const PlayerColors::ColorProfile& p = pc->CurrentProfile();
        Color c;
        switch (item->MatchColor) {
            case ColorOptions::Primary:
                c = p.primary;
                break;
            case ColorOptions::Accent:
                c = p.accent;
                break;
            case ColorOptions::Tertiary:
                c = p.tertiary;
                break;
            default:
                continue;
        }
        // With MaxFade 0.2, a Highlight of 1 leaves the colour as it is and a Highlight of 0 takes
        // it a fifth of the way to black.
        if (item->FadeWhenUnselected && useFade)
            c = lerp(c, Color::black(),
                     std::clamp((1 - pc->Highlight) * item->MaxFade, 0.0f, 1.0f));
        item->SetColor(c);
    }
}

}  // namespace sl
