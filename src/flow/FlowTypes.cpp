// Registration of the flow subsystem's types.
#include "GameTypes.h"
#include "flow/GameManager.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "platform/Registry.h"

namespace sl {

namespace {
// Managers that others look up on creation come first.
constexpr int managerOrder = -100;
}  // namespace

void registerFlowTypes(Registry& r) {
    r.enumeration<GameManager::GameStates>(
        "GameManager.GameStates",
        {{"MainMenu", 0}, {"InGame", 1}, {"Intro", 2}, {"Outro", 3}, {"Credits", 4}, {"Gold", 5}});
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

    r.record<LevelManager::Level>("LevelManager.Level")
        .field("complete", &LevelManager::Level::complete)
        .field("checkpointReached", &LevelManager::Level::checkpointReached)
        .field("collectablesFound", &LevelManager::Level::collectablesFound)
        .field("requiresCoins", &LevelManager::Level::requiresCoins)
        .field("coinsRequired", &LevelManager::Level::coinsRequired)
        .field("LevelSprite", &LevelManager::Level::LevelSprite)
        .field("music", &LevelManager::Level::music);
    r.record<LevelManager::World>("LevelManager.World")
        .field("worldName", &LevelManager::World::worldName)
        .field("levelButton", &LevelManager::World::levelButton)
        .field("includeAllLevels", &LevelManager::World::includeAllLevels)
        .field("maxLevel", &LevelManager::World::maxLevel)
        .field("LevelList", &LevelManager::World::LevelList);
    r.component<LevelManager>("LevelManager")
        .order(managerOrder)
        .field("WorldList", &LevelManager::WorldList)
        .field("lastLevelOpened", &LevelManager::lastLevelOpened)
        .field("lastWorldOpened", &LevelManager::lastWorldOpened)
        .method("SaveData", &LevelManager::SaveData)
        .method("ResetProgress", &LevelManager::ResetProgress)
        .method("DeleteSaveFiles", &LevelManager::DeleteSaveFiles);

    r.component<LevelInfo>("LevelInfo").field("levelName", &LevelInfo::levelName);
}

}  // namespace sl
