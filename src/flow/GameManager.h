// The game manager: the singleton that survives every scene change. It knows which kind of scene
// runs, which world, level and checkpoint are loaded, whether the game is paused and how long the
// player has been trying the current stretch; it carries the per-level option flags and performs
// restart, return to the menu and level completion with the chain of scenes.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Registry;
void registerFlowTypes(Registry& r);

class GameManager : public Component {
public:
    enum class GameStates { MainMenu = 0, InGame = 1, Intro = 2, Outro = 3, Credits = 4, Gold = 5 };

    static Ref<GameManager> Instance;

private:
    GameStates gameState = GameStates::MainMenu;

public:
    int loadedLevel = 0;        // 1-based, within loadedWorld
    int loadedWorld = 0;        // 1-based
    int CurrentCheckpoint = 0;  // 0 = entered from the beginning; c >= 1 = stage c

private:
    float timeToSolve = 0;   // play seconds since the counters were last reset
    int timesRestarted = 0;  // restarts from the current checkpoint since then
    bool pause = false;

public:
    bool useWalkTargets = true;
    bool useLevelFadeIn = true;
    bool useCharacterHighlighting = true;
    bool useCharacterFakeLighting = true;
    bool ButtonsAlwaysOn = false;
    bool TurnPlayersOffInstantly = false;

    GameStates GameState() const { return gameState; }
    void setGameState(GameStates s) { gameState = s; }
    // loadedLevel plus the MaxLevel of every world before loadedWorld.
    int loadedTotalLevel() const;
    float TimeToSolve() const { return timeToSolve; }
    // Only 0 is taken (it resets the timer); any other value is ignored.
    void setTimeToSolve(float v);
    int TimesRestarted() const { return timesRestarted; }
    void setTimesRestarted(int v) { timesRestarted = v; }
    bool Pause() const { return pause; }
    // Time scale 0 or 1, the singleton's flag and the in-game audio pause follow the value.
    void setPause(bool v);

    void RestartLevel(bool fromStart);
    void LoadMainMenu();
    void LevelComplete();
    void PushCheckpointCompleteData();

    void onCreate() override;
    void onFrame() override;

private:
    friend void registerFlowTypes(Registry& r);

    void stopPlayers();
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    // True while a scene change this manager asked for has not happened yet.
    bool sceneChangePending() const;

    long requestFrame_ = -1;  // frame in which this manager last asked for a scene
};

}  // namespace sl
