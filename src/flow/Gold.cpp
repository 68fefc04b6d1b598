// The gold scene's controller.
#include "flow/Gold.h"

#include "flow/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace sl {

namespace {
constexpr int menuBuildIndex = 1;
constexpr float fadeSeconds = 1.5f;
}  // namespace

void Gold::ToggleFade() {
    // Further calls during the fade must not start a second sequence, which would load the menu
    // again.
    if (fadeTriggered) return;
    fadeTriggered = true;
    if (Animator* a = fadeAnimator.get()) a->setTrigger("FadeOut");
    startSequence(FadeThenLoad());
}

Sequence Gold::FadeThenLoad() {
    co_await waitSeconds(fadeSeconds);
    LoadCredits();
}

// Also usable without the fade. The manager is put back to world 1, level 1 before the menu loads;
// without a manager the menu still loads.
void Gold::LoadCredits() {
    if (GameManager* game = GameManager::Instance.get()) {
        game->loadedLevel = 1;
        game->loadedWorld = 1;
        game->CurrentCheckpoint = 0;
    }
    world().scenes().loadScene(menuBuildIndex);
}

}  // namespace sl
