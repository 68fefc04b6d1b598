// The win screen's controller.
#include "flow/WinScreen.h"

#include "audio/AudioManager.h"
#include "flow/AsyncSceneChange.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace sl {

namespace {
constexpr float fadeSeconds = 1;
}  // namespace

void WinScreen::onFirstFrame() {
    LevelManager* catalogue = LevelManager::Instance.get();
    // A missing catalogue gives a null bonus world, and the && chain below then stops before it
    // touches either pointer.
    LevelManager::World* bonus = catalogue ? catalogue->worldAt(2) : nullptr;
    // Without a bonus world there is only the way back.
    const bool open = bonus && !bonus->LevelList.empty() &&
                      catalogue->CollectablesFound() >= bonus->LevelList[0].coinsRequired;
    // Both buttons take opposite values of one flag, so exactly one of them is offered: with
    // coinsRequired 30, 29 found shows the menu button and 30 shows continue.
    if (GameObject* o = mainMenuButton.get()) o->setActive(!open);
    if (GameObject* o = continueButton.get()) o->setActive(open);
}

void WinScreen::LoadMenu() {
    startSequence(Closing("LevelManager"));
}

void WinScreen::LoadBonusContent() {
    // Closing has its own guard, but the progress changes and the save below run before it starts,
    // so a repeated tap has to be stopped here too.
    if (closing_) return;
    LevelManager* catalogue = LevelManager::Instance.get();
    GameManager* game = GameManager::Instance.get();
    // The current level is looked up before the last-opened world and level change, so the reset
    // goes to the level that was current on entry.
    if (catalogue)
        if (LevelManager::Level* current = catalogue->CurrentLevel())
            current->checkpointReached = 0;
    if (catalogue) {
        catalogue->setLastWorldOpened(2);
        catalogue->setLastLevelOpened(1);
    }
    if (game) {
        game->loadedWorld = 2;
        game->loadedLevel = 1;
    }
    // Saving follows the checkpoint reset and both setters, so it runs with all of these changes
    // made.
    if (catalogue) catalogue->SaveData();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->StopCurrentSong(true);
    startSequence(Closing("Level2_1"));
}

// The name is taken by value because the coroutine still needs it after the wait, when a caller's
// temporary string would be gone.
Sequence WinScreen::Closing(std::string scene) {
    if (closing_) co_return;
    // Set before the first suspension, so a second start during the fade ends at the check above.
    closing_ = true;
    if (Animator* a = fadeAnim.get()) a->setBool("FadeOut", true);
    co_await waitSeconds(fadeSeconds);
    // A bonus level that is not built yet leads to the menu instead of a faded screen.
    if (!world().scenes().exists(scene)) scene = "LevelManager";
    ao = world().scenes().loadSceneAsync(scene);
    co_await AsyncSceneChange(ao);
}

}  // namespace sl
