// Game state, pause, timers and the three ways of leaving a level.
#include "flow/GameManager.h"

#include "audio/AudioManager.h"
#include "flow/LevelManager.h"
#include "input/PlayerManager.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace sl {

Ref<GameManager> GameManager::Instance;

namespace {
constexpr int menuBuildIndex = 1;
constexpr int frameRateCap = 60;
}  // namespace

// For world 3, level 2, with 10 and 12 levels in the worlds before it, the result is 2 + 10 + 12 =
// 24. Without a catalogue it is just loadedLevel, and an earlier world that is not listed adds
// nothing.
int GameManager::loadedTotalLevel() const {
    int total = loadedLevel;
    LevelManager* catalogue = LevelManager::Instance.get();
    if (!catalogue) return total;
    for (int w = 1; w < loadedWorld; ++w)
        if (const LevelManager::World* earlier = catalogue->worldAt(w))
            total += earlier->MaxLevel();
    return total;
}

void GameManager::setTimeToSolve(float v) {
    if (v == 0) timeToSolve = 0;
}

void GameManager::setPause(bool v) {
    world().time().timeScale = v ? 0.0f : 1.0f;
    // A call on a duplicate manager still has to change the flag that others read through
    // Instance.
    GameManager* singleton = Instance ? Instance.get() : this;
    singleton->pause = v;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->setPauseInGameAudio(v);
}

void GameManager::RestartLevel(bool fromStart) {
    if (sceneChangePending()) return;
    stopPlayers();
    // A restart from the start uses stage 1, not 0, so WaitAndWoo, which needs 0, stays quiet. It
    // also leaves timesRestarted alone, which counts restarts from a checkpoint.
    if (fromStart)
        CurrentCheckpoint = 1;
    else
        ++timesRestarted;
    loadScene(world().scenes().activeSceneName());
}

void GameManager::LoadMainMenu() {
    if (sceneChangePending()) return;
    stopPlayers();
    // CurrentLevel() finds its entry through loadedWorld and loadedLevel, so the checkpoint is
    // stored while both still name the level being left.
    if (LevelManager* catalogue = LevelManager::Instance.get()) {
        catalogue->setLastLevelOpened(loadedLevel);
        catalogue->setLastWorldOpened(loadedWorld);
        if (LevelManager::Level* level = catalogue->CurrentLevel())
            level->checkpointReached = CurrentCheckpoint;
    }
    loadScene(menuBuildIndex);
}

void GameManager::LevelComplete() {
    if (sceneChangePending()) return;
    stopPlayers();
    LevelManager* catalogue = LevelManager::Instance.get();
    // Fetched before loadedLevel is raised below; afterwards the same call would return the next
    // level's entry.
    LevelManager::Level* level = catalogue ? catalogue->CurrentLevel() : nullptr;
    // The event carries three flags whatever the level holds; collectables the list lacks are
    // reported as not found.
    bool found[3] = {false, false, false};
    if (level)
        for (size_t i = 0; i < 3 && i < level->collectablesFound.size(); ++i)
            found[i] = level->collectablesFound[i];
    world().system<Analytics>().customEvent("levelComplete", {{"world", loadedWorld},
                                                              {"level", loadedLevel},
                                                              {"collectable 1", found[0]},
                                                              {"collectable 2", found[1]},
                                                              {"collectable 3", found[2]}});
    // Cleared after the event and before the scene request, so the next level is entered from its
    // beginning.
    CurrentCheckpoint = 0;
    const LevelManager::World* current = catalogue ? catalogue->worldAt(loadedWorld) : nullptr;
    const int maxLevel = current ? current->MaxLevel() : 0;
    // Level 3 of 12 in world 1 is marked complete, loadedLevel becomes 4, progress is saved and
    // "Level1_4" is requested. Without a catalogue maxLevel is 0, so a level numbered 1 or more
    // takes the ending branch.
    if (loadedLevel < maxLevel) {
        if (level) {
            level->complete = true;
            level->checkpointReached = 0;
        }
        ++loadedLevel;
        if (catalogue) {
            catalogue->setLastLevelOpened(loadedLevel);
            catalogue->SaveData();
        }
        loadScene("Level" + std::to_string(loadedWorld) + "_" + std::to_string(loadedLevel));
    } else {
        // The last level of its world keeps its complete flag as it was.
        if (level) level->checkpointReached = 0;
        if (catalogue) {
            catalogue->setLastWorldOpened(loadedWorld);
            catalogue->setLastLevelOpened(loadedLevel);
            catalogue->SaveData();
        }
        if (AudioManager* audio = AudioManager::Instance.get()) audio->StopCurrentSong(true);
        if (loadedWorld == 1) {
            world().system<Analytics>().customEvent("gameComplete");
            loadScene("Outro");
        } else {
            loadScene("Gold");
        }
    }
}

void GameManager::PushCheckpointCompleteData() {
    world().system<Analytics>().customEvent("checkpointComplete",
                                            {{"world", loadedWorld},
                                             {"level", loadedLevel},
                                             {"checkpoint", CurrentCheckpoint},
                                             {"timeToComplete", timeToSolve},
                                             {"timesRestarted", timesRestarted}});
}

void GameManager::onCreate() {
    // A second manager, for instance from a scene loaded again, removes its own object and returns
    // before it can touch Instance or the shared time settings.
    if (Instance && Instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    Instance = this;
    world().keepAcrossLoads(gameObject());
    // The level and checkpoint the run was started in (--level, --checkpoint).
    const LaunchOptions& launch = world().launch();
    // World and level count only as a pair: a launch with a world but no level changes neither.
    if (launch.world > 0 && launch.level > 0) {
        loadedWorld = launch.world;
        loadedLevel = launch.level;
    }
    // Here 0 is a valid choice, the beginning of the level; a negative value leaves the checkpoint
    // as it is.
    if (launch.checkpoint >= 0) CurrentCheckpoint = launch.checkpoint;
    world().time().targetFrameRate = frameRateCap;
    pause = false;
    timeToSolve = 0;
    timesRestarted = 0;
}

void GameManager::onFrame() {
    // Time in the menu, the story scenes and while paused does not count towards the current
    // stretch.
    if (!pause && gameState == GameStates::InGame) timeToSolve += time().deltaTime;
}

void GameManager::stopPlayers() {
    if (PlayerManager* players = PlayerManager::Instance.get()) players->StopLevel();
}

// A scene that cannot be loaded leaves the player in the menu, not in a finished level. The
// request counts as pending either way, so a second call in the frame changes nothing more.
bool GameManager::loadScene(const std::string& name) {
    requestFrame_ = time().frameCount;
    if (world().scenes().loadScene(name)) return true;
    world().log().write("Scene " + name + " cannot be loaded; returning to the menu");
    world().scenes().loadScene(menuBuildIndex);
    return false;
}

bool GameManager::loadScene(int buildIndex) {
    requestFrame_ = time().frameCount;
    return world().scenes().loadScene(buildIndex);
}

// A requested change happens at the end of the frame that asked for it.
bool GameManager::sceneChangePending() const {
    // A request made in frame 500 blocks further ones until frame 501, so a level cannot be
    // completed twice in one frame. Outside a frame nothing is blocked; the initial -1 stands for
    // no request yet.
    return world().inFrame() && requestFrame_ == time().frameCount;
}

}  // namespace sl
