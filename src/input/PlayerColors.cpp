/*
 * Applies one character's chosen colour profile to its material, message window and portrait, and
 * stores the choice. On the first frame the sibling index becomes the player number, which builds
 * the settings key, and the stored profile is then loaded through the same setter.
 */
#include "input/PlayerColors.h"

#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CameraUI.h"
#include "ui/UIMessage.h"

namespace sl {

void PlayerColors::ActiveProfile(int v) {
    const int count = static_cast<int>(colorProfiles.size());
    // Wraps to the ends rather than by remainder: with 3 profiles, 3 and 7 both give 0, and -1
    // gives 2. With no profiles the index settles at 0.
    if (v >= count) v = 0;
    if (v < 0) v = count - 1;
    activeProfile = v < 0 ? 0 : v;
    const ColorProfile& p = CurrentProfile();
    if (playerEditorMaterial) {
        playerEditorMaterial->setColor("_Tint", p.player);
        if (p.texture) playerEditorMaterial->setTexture("_Diffuse", p.texture);
    }
    if (CameraUI* ui = CameraUI::Instance.get()) {
        const UIMessage* head = ui->messages.empty() ? nullptr : ui->messages.front().get();
        if (head && head->player == playerNumber) {
            if (ui->nameText) ui->nameText->color = p.GUI;
            if (ui->chatSprite && p.profilePic) ui->chatSprite->sprite = p.profilePic;
        }
        const size_t n = static_cast<size_t>(playerNumber);
        if (p.profilePic && n < ui->ColorblindPics.size() && ui->ColorblindPics[n])
            ui->ColorblindPics[n]->sprite = p.profilePic;
    }
    // The key is empty until onFirstFrame builds it, so an earlier call changes the colours
    // without storing anything.
    if (!prayerPrefKey.empty()) world().settings().setInt(prayerPrefKey, activeProfile);
}

const PlayerColors::ColorProfile& PlayerColors::CurrentProfile() const {
    static const ColorProfile none;
    if (activeProfile < 0 || activeProfile >= static_cast<int>(colorProfiles.size())) return none;
    return colorProfiles[static_cast<size_t>(activeProfile)];
}

void PlayerColors::onFirstFrame() {
    playerNumber = transform().siblingIndex();
    prayerPrefKey = "Player" + std::to_string(playerNumber) + "_Colors";
    ActiveProfile(world().settings().getInt(prayerPrefKey, 0));
}

}  // namespace sl
