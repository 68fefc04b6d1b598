// One frame of game logic (no rendering) on the mechanisms level, with the three characters
// walking and every moveable on its way, beside the same frame on the sandbox (characters
// walking, its one lever and bridge at rest). Allocations made during the timed frames are
// counted by a replaced global operator new and reported per frame.
#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "app/Boot.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "level/LevelSource.h"
#include "mechanisms/Moveable.h"
#include "platform/Content.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "support/Allocations.h"

namespace {

using namespace sl;

struct Bench {
    Registry registry;
    std::unique_ptr<World> world;
    std::vector<Waypoint*> tiles;  // where the characters are sent, in turn
    size_t next = 0;

    explicit Bench(const std::string& level) {
        registerAllTypes(registry);
        WorldPaths paths;
        paths.content = defaultContentDir();
        world = std::make_unique<World>(registry, paths);
        world->log().setEcho(false);
        // As the game's outputs, one that keeps no record of the sounds it is told of.
        world->system<AudioSystem>().setOutput(std::make_unique<NullAudioOutput>(false));
        ReadError error;
        world->content().loadProject(error);
        useLevels(*world);
        loadError = world->scenes().loadNow(level);
        for (int i = 0; i < 120; ++i)
            world->step(1.0f / 60);
        for (WaypointGlobals* g : world->findObjectsOfType<WaypointGlobals>())
            if (!g->waypointOptions.empty() && g->waypointOptions[0] && g->playerSpecificTile == 0)
                tiles.push_back(g->waypointOptions[0].get());
    }
    std::string loadError;

    // Keeps every character walking and every moveable moving.
    void keepBusy() {
        PlayerManager* pm = PlayerManager::Instance.get();
        if (pm)
            for (int n = 1; n <= 3; ++n) {
                Player* p = pm->player[static_cast<size_t>(n)].get();
                if (!p || !p->thePath.empty() || !p->moveComplete || tiles.empty()) continue;
                p->PathRequest(tiles[next++ % tiles.size()]);
            }
        for (Moveable* m : world->findObjectsOfType<Moveable>())
            if (!m->Moving() && m->moveableType != Moveable::MoveableTypes::WeightedPlatform)
                m->SetTargetPosition(m->currentMoveablePosition == 0, false);
    }
};

void Frame(benchmark::State& state, const char* level) {
    Bench b(level);
    if (!b.loadError.empty()) return state.SkipWithError(b.loadError.c_str());
    long frames = 0, allocated = 0;
    for (auto _ : state) {
        b.keepBusy();
        const long before = bench::allocationsSoFar();
        b.world->step(1.0f / 60);
        allocated += bench::allocationsSoFar() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(frames ? frames : 1);
}

void MechanismsFrame(benchmark::State& state) {
    Frame(state, "Mechanisms");
}
BENCHMARK(MechanismsFrame)->Unit(benchmark::kMicrosecond);

void SandboxFrame(benchmark::State& state) {
    Frame(state, "Sandbox");
}
BENCHMARK(SandboxFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
