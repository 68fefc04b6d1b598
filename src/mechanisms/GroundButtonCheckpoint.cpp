/*
 * Lets the base class handle the press first and then goes by the active flag: a press rings,
 * opens the rune and raises the count shared through PlayerManager, while a release closes the
 * rune and lowers the count.
 */
#include "mechanisms/GroundButtonCheckpoint.h"

#include "audio/AudioManager.h"
#include "checkpoints/Rune.h"
#include "input/PlayerManager.h"
#include "platform/animation/Animator.h"

namespace sl {

void GroundButtonCheckpoint::ButtonActivation(bool activate, bool reset) {
    GroundButton::ButtonActivation(activate, reset);
    PlayerManager* pm = PlayerManager::Instance.get();
    Animator* runeAnim = rune ? rune->anim.get() : nullptr;
    if (active) {
        // Each further pad rings a little higher.
        if (AudioManager* audio = AudioManager::Instance.get())
            audio->PlaySoundEffect(
                "event:/SFX/InGame/Pad Open", "Pitch",
                0.1f * static_cast<float>(pm ? pm->playersOnCheckPointButtons : 0));
        if (runeAnim) runeAnim->setBool("Open", true);
        // Raised after the sound has read it, so the first pad plays with Pitch 0, the second with
        // 0.1.
        if (pm) pm->playersOnCheckPointButtons += 1;
    } else {
        if (runeAnim) runeAnim->setBool("Open", false);
        if (pm) pm->playersOnCheckPointButtons -= 1;
    }
}

}  // namespace sl
