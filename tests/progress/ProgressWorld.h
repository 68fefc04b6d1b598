// A world for the progress tests: the fixture content with level scenes, a managers object
// holding the game manager, the player manager, the audio manager and a level catalogue set
// before it is created (so that the save file merges into it), and the events of the run.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "input/PlayerManager.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/storage/FileWriter.h"
#include "support/TestWorld.h"

namespace sl::test {

// Runs a function from inside a frame (scene changes asked for there wait for its end).
class FrameCall : public Component {
public:
    std::function<void()> call;
    void onFrame() override {
        if (call) std::exchange(call, nullptr)();
    }
};

inline void registerProgressTestTypes(Registry& r) {
    r.component<FrameCall>("FrameCall");
}

// Worlds of the given level counts; every level has three collectables.
inline std::vector<LevelManager::World> catalogue(const std::vector<int>& levelCounts) {
    std::vector<LevelManager::World> worlds;
    for (int count : levelCounts) {
        LevelManager::World& w = worlds.emplace_back();
        for (int l = 0; l < count; ++l)
            w.LevelList.emplace_back().collectablesFound.resize(3);
    }
    return worlds;
}

class ProgressWorld {
public:
    explicit ProgressWorld(const std::vector<LevelManager::World>& worlds = catalogue({12, 5}),
                           const std::function<void(ProgressWorld&)>& beforeCreation = nullptr)
        : tw(fixturesDir() + "/progress/content", registerProgressTestTypes) {
        tw->events().addListener([this](const nlohmann::ordered_json& e) { events.push_back(e); });
        GameObject& o = tw->createObject("Managers");
        o.setActive(false);
        game = &o.addComponent<GameManager>();
        levels = &o.addComponent<LevelManager>();
        audio = &o.addComponent<AudioManager>();
        // On its own object, as in the game: scenes switch it off and on.
        GameObject& po = tw->createObject("Players");
        po.setActive(false);
        players = &po.addComponent<PlayerManager>();
        levels->WorldList = worlds;
        if (beforeCreation) beforeCreation(*this);
        o.setActive(true);
        po.setActive(true);
        armPlayers();
    }

    // The player manager's StopLevel ends every sequence it runs; this one never ends itself.
    void armPlayers() {
        sentinel = players->startSequence(
            [](World&) -> Sequence { co_await waitUntil([] { return false; }); }(world()));
    }
    bool playersStopped() const { return !sentinel.running(); }
    bool audioPaused() { return world().system<AudioSystem>().pausedAll(); }

    World& world() { return tw.world(); }
    // The save file, once every write asked for so far has reached it.
    std::string savePath() {
        world().system<FileWriter>().flush();
        return tw.tempDir() + "/data/" + LevelManager::saveFileName;
    }

    // Names of the scenes loaded so far, in order.
    std::vector<std::string> scenesLoaded() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e["kind"] == "sceneLoaded") out.push_back(e["name"].get<std::string>());
        return out;
    }
    // Analytics events as they reached the event stream.
    std::vector<nlohmann::ordered_json> analytics() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& e : events)
            if (e["kind"] == "analytics") out.push_back(e);
        return out;
    }
    // Runs `f` inside the next frame.
    void inFrame(std::function<void()> f) {
        GameObject& o = tw->createObject("Caller");
        o.addComponent<FrameCall>().call = std::move(f);
        tw.step();
    }

    TestWorld tw;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    PlayerManager* players = nullptr;
    AudioManager* audio = nullptr;
    SequenceHandle sentinel;
    std::vector<nlohmann::ordered_json> events;
};

}  // namespace sl::test
