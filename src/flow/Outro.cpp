// The outro's controller.
#include "flow/Outro.h"

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace sl {

// Shake is driven from outside this class, so its current value is passed on again every frame as
// the weight of layer 1.
void Outro::onFrame() {
    if (Animator* a = masterAnimator.get()) a->setLayerWeight(1, Shake);
}

void Outro::PlayWhoa() {
    if (playedWhoa) return;
    // The flag is set before the audio lookup, so the sound is asked for at most once, and a call
    // while there is no AudioManager uses up that one chance.
    playedWhoa = true;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySoundEffect(whoa);
}

void Outro::StartVictory() {
    // Later calls stop here, so a victory object that has been hidden again is not shown a second
    // time.
    if (startedVictory) return;
    startedVictory = true;
    if (GameObject* o = victorySound.get()) o->setActive(true);
}

void Outro::NextLayer() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->setMusicLayer(1);
}

void Outro::PreviousLayer() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->setMusicLayer(0);
}

void Outro::PlayBoom() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySoundEffect(boomSound);
}

void Outro::VessikPressed() {
    if (Animator* a = masterAnimator.get()) a->setTrigger("Open");
    if (Animator* a = glowAnimator.get()) a->setTrigger("Open");
}

void Outro::ToggleFade() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->StopCurrentSong(true);
    if (Animator* a = fadeAnimator.get()) a->setTrigger("FadeOut");
}

void Outro::LoadCredits() {
    if (GameManager* game = GameManager::Instance.get()) {
        // The progress values are stored before the scene is requested; without a GameManager the
        // win screen still loads.
        game->loadedLevel = 1;
        game->loadedWorld = 2;
        game->CurrentCheckpoint = 0;
    }
    world().scenes().loadScene("WinScreen");
}

}  // namespace sl
