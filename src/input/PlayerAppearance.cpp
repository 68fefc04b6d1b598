/*
 * Darkens a character's body by running two independent timed fades, one for selection and one for
 * fake lighting, and writing their capped sum to a single float of the material. The Toggle
 * methods do not touch the material; they record start, target and duration, and onFrame advances
 * whatever is running through stepFade. ResetPlayerAppearance clears both values directly and may
 * then start a new selection fade. SetUpPlayer is separate from the fades and prepares the model's
 * parts and their material.
 */
#include "input/PlayerAppearance.h"

#include <algorithm>
#include <vector>

#include "checkpoints/CheckpointManager.h"
#include "flow/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace sl {

namespace {
bool inGame() {
    return GameManager::Instance &&
           GameManager::Instance->GameState() == GameManager::GameStates::InGame;
}

// One step of a fade; true while it ran this frame.
bool stepFade(bool& running, float& elapsed, float duration, float start, float target,
              float& value, float dt) {
    if (!running) return false;
    elapsed += dt;
    // Capping the time makes the last step land on the target. A fade from 0 to 0.275 over 0.25
    // seconds gives 0.1375 at 0.125 seconds, and a frame reaching 0.3 is cut back to 0.25 and
    // gives 0.275.
    if (elapsed > duration) {
        elapsed = duration;
        running = false;
    }
    // A duration of 0 or less jumps straight to the target and avoids a division by zero.
    const float t = duration <= 0 ? 1.0f : elapsed / duration;
    value = start + (target - start) * std::clamp(t, 0.0f, 1.0f);
    return true;
}
}  // namespace

void PlayerAppearance::ToggleSelectionHighlight(bool isSelected, float blendTime) {
    selected = isSelected;
    // The flag and the animator follow the selection even when highlighting is off or no level is
    // being played; just the fade depends on those checks.
    if (anim) anim->setBool("Selected", isSelected);
    if (!GameManager::Instance || !GameManager::Instance->useCharacterHighlighting || !inGame())
        return;
    targetBlend_Selection = isSelected ? 0.0f : unselectedFadeAmount;
    lerpTime_Selection = blendTime;
    currentLerpTime_Selection = 0;
    // Starting from the value now shown lets a fade be reversed halfway without a visible jump.
    startingBlend_Selection = current_FadeValue;
    useLerp_Selection = true;
}

void PlayerAppearance::ToggleFakeLighting(bool toDarkness, float blendTime) {
    if (!GameManager::Instance || !GameManager::Instance->useCharacterFakeLighting || !inGame())
        return;
    // The same pattern as the selection fade with its own set of fields, so both can run at once
    // without disturbing each other.
    targetBlend_FakeLighting = toDarkness ? fakeLightingFadeAmount : 0.0f;
    lerpTime_FakeLighting = blendTime;
    startBlend_FakeLighting = current_FakeLightingValue;
    currentLerpTime_FakeLighting = 0;
    useLerp_FakeLighting = true;
}

void PlayerAppearance::ResetPlayerAppearance() {
    selected = false;
    // Written directly because onFrame updates the material only in frames where a fade ran.
    if (playerMaterial) playerMaterial->setFloat(fadeBlend, 0);
    current_FakeLightingValue = current_FadeValue = 0;
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->useCharacterHighlighting || !inGame()) return;
    // At checkpoint 0 the body darkens slowly, over 4 seconds; at later ones it takes 0.25
    // seconds.
    if (gm->CurrentCheckpoint == 0) {
        ToggleSelectionHighlight(false, 4.0f);
        return;
    }
    const CheckpointManager* cm = CheckpointManager::Instance.get();
    const int count = cm ? static_cast<int>(cm->checkpoints.size()) : 0;
    // When the current checkpoint equals the number of checkpoints no fade is started: with 5 of
    // them, 3 darkens the body and 5 leaves it clear.
    if (gm->CurrentCheckpoint != count) ToggleSelectionHighlight(false, 0.25f);
}

void PlayerAppearance::onFrame() {
    const float dt = time().deltaTime;
    // Both results are stored before they are combined, because calling stepFade inside the ||
    // would skip the second fade while the first runs.
    const bool a = stepFade(useLerp_Selection, currentLerpTime_Selection, lerpTime_Selection,
                            startingBlend_Selection, targetBlend_Selection, current_FadeValue, dt);
    const bool b =
        stepFade(useLerp_FakeLighting, currentLerpTime_FakeLighting, lerpTime_FakeLighting,
                 startBlend_FakeLighting, targetBlend_FakeLighting, current_FakeLightingValue, dt);
    // The cap matters with the default amounts, where 0.275 plus 0.75 would give 1.025.
    if ((a || b) && playerMaterial)
        playerMaterial->setFloat(fadeBlend,
                                 std::min(current_FadeValue + current_FakeLightingValue, 1.0f));
}

void PlayerAppearance::SetUpPlayer(int pNum) {
    if (transform().childCount() == 0) return;
    const Transform& model = transform().child(0);
    // The parts are collected first, so that destroying one cannot shift the child indices while
    // they are being walked.
    std::vector<GameObject*> parts;
    for (size_t i = 0; i < model.childCount(); ++i)
        parts.push_back(&model.child(i).gameObject());
    for (GameObject* part : parts) {
        const std::string& n = part->name();
        if (n == "Armature" || n == "Eyes" || n == "Shadow") continue;
        // A part marked for another character is removed: for pNum 1, a name containing "_2" goes
        // and one containing "_1" stays. A name with none of the three marks is kept for everyone.
        const bool other = (n.find("_1") != std::string::npos && pNum != 1) ||
                           (n.find("_2") != std::string::npos && pNum != 2) ||
                           (n.find("_3") != std::string::npos && pNum != 3);
        if (other) {
            world().destroyImmediate(*part);
        } else if (MeshRenderer* r = part->getComponent<MeshRenderer>()) {
            // Parts that stay share this character's material, so one write to its fade value
            // darkens them together.
            r->setSharedMaterial(playerMaterial);
        }
    }
}

}  // namespace sl
