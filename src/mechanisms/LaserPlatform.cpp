/*
 * Ties a tile's beam and coloured parts to the owner number in its globals. The first frame
 * settles parents, joins the checkpoint's list and colours everything; after that ActivateTile
 * switches between open and closed, and onFrame keeps the beam's colour up to date while the
 * colour-blind screen is showing.
 */
#include "mechanisms/LaserPlatform.h"

#include <cstdio>

#include "board/WaypointGlobals.h"
#include "checkpoints/Checkpoint.h"
#include "input/PlayerColors.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenery/ChangeVertexColors.h"
#include "scenery/ColorManager.h"
#include "ui/CameraUI.h"

namespace sl {

// Without globals the owner is 0, the index that holds no character.
int LaserPlatform::owner() const {
    return globals ? globals->playerSpecificTile : 0;
}

void LaserPlatform::onFirstFrame() {
    // The first child stays where it is while the tile follows its master.
    if (gameObject().childCount() > 0) gameObject().child(0).transform().setParent(nullptr, true);
    if (master) transform().setParent(master.get(), true);
    if (myCheckpoint) myCheckpoint->laserPlatforms.emplace_back(this);
    for (const Ref<ChangeVertexColors>& c : changeVertexColors)
        if (c && c->Player != owner()) c->Player = owner();
    UpdateColors();
}

void LaserPlatform::onFrame() {
    // Repeated every frame on this screen, so a change of colour profile shows at once.
    if (CameraUI::Instance && CameraUI::Instance->UIState == CameraUI::UIStates::colorBlind)
        UpdateColors();
}

Gradient LaserPlatform::MakeGradient(const Color& color) {
    Gradient g;
    // A single colour key tints the whole beam alike; its opacity dips from 0.8 at the ends to
    // 0.65 half-way.
    g.setKeys({{0, color}}, {{0, 0.8f}, {0.5f, 0.65f}, {1, 0.8f}});
    return g;
}

void LaserPlatform::UpdateColors() {
    const ColorManager* cm = ColorManager::Instance.get();
    const int n = owner();
    // On a missing beam or manager, or an owner outside the list, the beam keeps the gradient it
    // has.
    if (!rend || !cm || n < 0 || n >= static_cast<int>(cm->playerColors.size())) return;
    // Index 0 holds no character.
    if (const PlayerColors* pc = cm->playerColors[static_cast<size_t>(n)].get())
        rend->colorGradient = MakeGradient(pc->CurrentProfile().primary);
}

void LaserPlatform::ActivateTile(bool activate) {
    activated = activate;
    if (activatedAnimator) activatedAnimator->setBool("Open", activate);
    if (particles) particles->rateOverTime = activate ? 0.0f : 5.0f;
}

void LaserPlatform::reportState(nlohmann::ordered_json& entry) const {
    // The first platform to report makes the array; later ones append to it.
    if (!entry.is_array()) entry = nlohmann::ordered_json::array();
    const Color c = rend ? rend->colorGradient.evaluate(0) : Color::white();
    char hex[8];
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, written as 80. Channels from 0 to 1
    // give two digits each, which with the # and the closing zero fill the eight characters.
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    entry.push_back({{"name", gameObject().name()},
                     {"owner", owner()},
                     {"open", activated},
                     {"color", hex},
                     {"sparks", particles ? particles->rateOverTime : 0.0f}});
}

}  // namespace sl
