// The intro's controller.
#include "flow/Intro.h"

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace sl {

namespace {
constexpr int menuBuildIndex = 1;
}  // namespace

void Intro::DoorButtonPressed() {
    if (Animator* a = masterAnimator.get()) a->setTrigger("Open");
}

void Intro::ToggleFade() {
    if (Animator* a = fadeAnimator.get()) a->setTrigger("FadeOut");
}

void Intro::ProgressMusic() {
    if (swellPlayed) return;
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->PlaySoundEffect(swellSound);
        audio->setMusicLayer(1);
    }
    swellPlayed = true;
}

void Intro::LoadLevel() {
    if (GameManager* game = GameManager::Instance.get()) {
        game->loadedLevel = 1;
        game->loadedWorld = 1;
        game->CurrentCheckpoint = 0;
    }
    // Without the first level's scene the story ends in the menu, not on a faded screen.
    if (!world().scenes().loadScene("Level1_1")) world().scenes().loadScene(menuBuildIndex);
}

}  // namespace sl
