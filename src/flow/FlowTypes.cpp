// Registration of the flow subsystem's types.
#include "GameTypes.h"
#include "flow/GameManager.h"
#include "flow/Gold.h"
#include "flow/Intro.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "flow/Outro.h"
#include "flow/SplashScreen.h"
#include "flow/WinScreen.h"
#include "platform/Registry.h"
#include "platform/animation/Animator.h"

namespace sl {

// Declared ahead of its definition because registerFlowTypes calls it.
void registerFlowStoryTypes(Registry& r);

namespace {
// Managers that others look up on creation come first.
constexpr int managerOrder = -100;
}  // namespace

// GameManager, LevelManager and LevelManager::World name this function as a friend. That is what
// lets it bind private members such as gameState, lastLevelOpened and maxLevel; the same lines
// moved to another function would not compile without a new friend declaration.
void registerFlowTypes(Registry& r) {
    // Registered ahead of the component whose gameState field has this type. A state added to the
    // enum has no text name until it gets a row here.
    r.enumeration<GameManager::GameStates>("GameManager.GameStates",
                                           {{"MainMenu", GameManager::GameStates::MainMenu},
                                            {"InGame", GameManager::GameStates::InGame},
                                            {"Intro", GameManager::GameStates::Intro},
                                            {"Outro", GameManager::GameStates::Outro},
                                            {"Credits", GameManager::GameStates::Credits},
                                            {"Gold", GameManager::GameStates::Gold}});
    // timeToSolve, timesRestarted and pause are not registered: they are running values that
    // onCreate clears, not settings of a scene.
    r.component<GameManager>("GameManager")
        .order(managerOrder)
        .field("gameState", &GameManager::gameState)
        .field("loadedLevel", &GameManager::loadedLevel)
        .field("loadedWorld", &GameManager::loadedWorld)
        .field("CurrentCheckpoint", &GameManager::CurrentCheckpoint)
        .field("useWalkTargets", &GameManager::useWalkTargets)
        .field("useLevelFadeIn", &GameManager::useLevelFadeIn)
        .field("useCharacterHighlighting", &GameManager::useCharacterHighlighting)
        .field("useCharacterFakeLighting", &GameManager::useCharacterFakeLighting)
        .field("ButtonsAlwaysOn", &GameManager::ButtonsAlwaysOn)
        .field("TurnPlayersOffInstantly", &GameManager::TurnPlayersOffInstantly)
        .method("RestartLevel", &GameManager::RestartLevel)
        .method("LoadMainMenu", &GameManager::LoadMainMenu)
        .method("LevelComplete", &GameManager::LevelComplete)
        .method("PushCheckpointCompleteData", &GameManager::PushCheckpointCompleteData);

    // The nested types go from the inside out: Level first, then World, whose LevelList holds
    // Levels, then LevelManager, whose WorldList holds Worlds.
    r.record<LevelManager::Level>("LevelManager.Level")
        .field("complete", &LevelManager::Level::complete)
        .field("checkpointReached", &LevelManager::Level::checkpointReached)
        .field("collectablesFound", &LevelManager::Level::collectablesFound)
        .field("requiresCoins", &LevelManager::Level::requiresCoins)
        .field("coinsRequired", &LevelManager::Level::coinsRequired)
        .field("LevelSprite", &LevelManager::Level::LevelSprite)
        .field("music", &LevelManager::Level::music);
    // includeAllLevels and maxLevel work as a pair in MaxLevel(): with 12 levels listed, false and
    // 8 give 8, while true gives 12 whatever maxLevel holds.
    r.record<LevelManager::World>("LevelManager.World")
        .field("worldName", &LevelManager::World::worldName)
        .field("levelButton", &LevelManager::World::levelButton)
        .field("includeAllLevels", &LevelManager::World::includeAllLevels)
        .field("maxLevel", &LevelManager::World::maxLevel)
        .field("LevelList", &LevelManager::World::LevelList);
    // filePath, saveFaults and keepAsideBeforeSave_ have no entry, as code sets them while the
    // game runs. LoadData has none either; onCreate calls it.
    r.component<LevelManager>("LevelManager")
        .order(managerOrder)
        .field("WorldList", &LevelManager::WorldList)
        .field("levelsFromScenes", &LevelManager::levelsFromScenes)
        .field("lastLevelOpened", &LevelManager::lastLevelOpened)
        .field("lastWorldOpened", &LevelManager::lastWorldOpened)
        .method("SaveData", &LevelManager::SaveData)
        .method("ResetProgress", &LevelManager::ResetProgress)
        .method("DeleteSaveFiles", &LevelManager::DeleteSaveFiles);

    // The static levelInfo is not a field of the component; onCreate points it at the newest
    // instance.
    r.component<LevelInfo>("LevelInfo").field("levelName", &LevelInfo::levelName);
    // Registering the flow types therefore covers the story controllers too, with no separate call
    // by whoever sets up the registry.
    registerFlowStoryTypes(r);
}

// Intro and Gold declare this function a friend, so the private swellSound can be bound here but
// not in registerFlowTypes.
void registerFlowStoryTypes(Registry& r) {
    r.component<SplashScreen>("SplashScreen").method("LoadNextLevel", &SplashScreen::LoadNextLevel);
    // swellPlayed is left out because it is the guard that lets ProgressMusic act once. The
    // scene's animations call these operations, so the quoted names must stay in step with them.
    r.component<Intro>("Intro")
        .field("swellSound", &Intro::swellSound)
        .field("masterAnimator", &Intro::masterAnimator)
        .field("fadeAnimator", &Intro::fadeAnimator)
        .method("DoorButtonPressed", &Intro::DoorButtonPressed)
        .method("ToggleFade", &Intro::ToggleFade)
        .method("LoadLevel", &Intro::LoadLevel)
        .method("ProgressMusic", &Intro::ProgressMusic);
    // ToggleFade and LoadCredits are also registered for Gold; the component they belong to tells
    // them apart.
    r.component<Outro>("Outro")
        .field("masterAnimator", &Outro::masterAnimator)
        .field("glowAnimator", &Outro::glowAnimator)
        .field("fadeAnimator", &Outro::fadeAnimator)
        .field("boomSound", &Outro::boomSound)
        .field("whoa", &Outro::whoa)
        .field("victorySound", &Outro::victorySound)
        .field("Shake", &Outro::Shake)
        .method("PlayWhoa", &Outro::PlayWhoa)
        .method("StartVictory", &Outro::StartVictory)
        .method("NextLayer", &Outro::NextLayer)
        .method("PreviousLayer", &Outro::PreviousLayer)
        .method("PlayBoom", &Outro::PlayBoom)
        .method("VessikPressed", &Outro::VessikPressed)
        .method("ToggleFade", &Outro::ToggleFade)
        .method("LoadCredits", &Outro::LoadCredits);
    // fadeTriggered and FadeThenLoad are internal to ToggleFade and stay unregistered. LoadCredits
    // has its own entry, so a call by name can go to the menu without the fade.
    r.component<Gold>("Gold")
        .field("fadeAnimator", &Gold::fadeAnimator)
        .method("ToggleFade", &Gold::ToggleFade)
        .method("LoadCredits", &Gold::LoadCredits);
    r.component<WinScreen>("WinScreen")
        .field("mainMenuButton", &WinScreen::mainMenuButton)
        .field("continueButton", &WinScreen::continueButton)
        .field("fadeAnim", &WinScreen::fadeAnim)
        .method("LoadMenu", &WinScreen::LoadMenu)
        .method("LoadBonusContent", &WinScreen::LoadBonusContent);
}

}  // namespace sl
