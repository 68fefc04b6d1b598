/*
 * Prepares a scene on its first frame according to gameState. It lifts any pause, passes the state
 * to the game manager and prunes the language list, then sets up characters and sound. InGame,
 * Outro and Credits get an active player manager with fresh settings, and other states switch it
 * off; only InGame runs the level's audio start.
 */
#include "checkpoints/ResetManager.h"

#include "audio/AudioManager.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "ui/LanguageManager.h"

namespace sl {

void ResetManager::onFirstFrame() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->setPause(false);
        gm->setGameState(gameState);
    }
    if (LanguageManager* languages = LanguageManager::Instance.get()) languages->PruneList();
    // The kind of scene decides whether the characters play and which music starts.
    PlayerManager* pm = PlayerManager::Instance.get();
    AudioManager* audio = AudioManager::Instance.get();
    switch (gameState) {
        case GameManager::GameStates::InGame:
            if (pm) {
                // The default case leaves this object inactive, so it is switched on before its
                // settings are reset.
                pm->gameObject().setActive(true);
                pm->ResetSettings();
            }
            if (audio) audio->LevelStartActions();
            break;
        case GameManager::GameStates::Outro:
        case GameManager::GameStates::Credits:
            if (pm) {
                pm->gameObject().setActive(true);
                pm->ResetSettings();
            }
            if (audio) audio->NonLevelActions();
            break;
        default:
            if (pm) pm->gameObject().setActive(false);
            if (audio) audio->NonLevelActions();
            break;
    }
}

}  // namespace sl
