// Loading the largest level of content/levels, from its level file (read, check, build the scene,
// link it, warm the route search), beside the same board written as one scene file the way
// levels were written before the level format (bench/fixtures/Sandbox.scene.json, parsed and
// loaded the same way).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "GameTypes.h"
#include "app/Boot.h"
#include "level/LevelSource.h"
#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/JsonReader.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace {

using namespace sl;

struct Bench {
    Registry registry;
    std::unique_ptr<World> world;
    Bench() {
        registerAllTypes(registry);
        WorldPaths paths;
        paths.content = defaultContentDir();
        world = std::make_unique<World>(registry, paths);
        world->log().setEcho(false);
        ReadError error;
        world->content().loadProject(error);
        useLevels(*world);
    }
};

// The level whose file is the largest.
std::string largestLevel(const std::string& content) {
    std::string best;
    uintmax_t size = 0;
    for (const auto& e : std::filesystem::directory_iterator(content + "/levels"))
        if (e.path().extension() == ".level" && e.file_size() > size) {
            size = e.file_size();
            best = e.path().stem().string();
        }
    return best;
}

void LevelFileLoad(benchmark::State& state) {
    Bench b;
    const std::string name = largestLevel(defaultContentDir());
    state.SetLabel(name);
    for (auto _ : state) {
        const std::string error = b.world->scenes().loadNow(name);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(LevelFileLoad)->Unit(benchmark::kMillisecond);

void SceneFileLoad(benchmark::State& state) {
    Bench b;
    std::string text;
    files::readFile(SL_BENCH_FIXTURES "/Sandbox.scene.json", text);
    state.SetLabel("Sandbox as a scene file");
    for (auto _ : state) {
        JsonReader r("Sandbox.scene.json");
        Json scene;
        ReadError error;
        if (!parseJson(text, scene, r) ||
            !b.world->scenes().loadDocument("Sandbox", scene, "Sandbox.scene.json", error))
            state.SkipWithError("the scene file does not load");
    }
}
BENCHMARK(SceneFileLoad)->Unit(benchmark::kMillisecond);

}  // namespace
