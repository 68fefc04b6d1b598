// One frame of the exit door's puzzle with every piece live: each piece's turn, its three
// breadth-first searches for a power stone and its chambers' fades, on the Stages level with
// its door open. One frame of game logic has 170 µs (1 % of a 60 fps frame); the door's share
// of it is what this measures.
#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "app/Boot.h"
#include "door/Door.h"
#include "door/DoorPiece.h"
#include "level/LevelSource.h"
#include "platform/Content.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "support/Allocations.h"

namespace {

using namespace sl;

void DoorFrame(benchmark::State& state) {
    Registry registry;
    registerAllTypes(registry);
    WorldPaths paths;
    paths.content = defaultContentDir();
    World world(registry, paths);
    world.log().setEcho(false);
    ReadError error;
    world.content().loadProject(error);
    useLevels(world);
    // Entered with the door already open: the puzzle is live from the first frame.
    world.launch().checkpoint = 4;
    if (const std::string error = world.scenes().loadNow("Stages"); !error.empty())
        return state.SkipWithError(("no Stages level: " + error).c_str());
    for (int i = 0; i < 60; ++i)
        world.step(1.0f / 60.0f);
    Door* door = world.findObjectOfType<Door>();
    if (!door || door->doorState != Door::DoorStates::Active)
        return state.SkipWithError("the door is not open");
    std::vector<DoorPiece*> pieces;
    for (const Ref<DoorPiece>& p : door->doorPieces)
        if (p) pieces.push_back(p.get());
    state.SetLabel(std::to_string(pieces.size()) + " pieces; a logic frame has 170 us");
    const long before = bench::allocationsSoFar();
    for (auto _ : state) {
        for (DoorPiece* p : pieces)
            p->onFrame();
        door->onFrame();
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationsSoFar() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(DoorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
