// Frame rendering speed, offscreen at 1280 x 720 through the GLES backend (mesa's software
// renderer on a machine without a GPU), multisampled as the game draws:
// - RenderFrame: a diorama of 300 bevelled tiles, each its own object and draw, with the
//   scenery gradient shader, the sky, a few lines and particles;
// - LevelFrame: the level of content/levels with the most tiles as the game builds it (static
//   blocks batched, characters with their contact shadows), its characters idling.
// Reports frames per second (each frame waits for the GPU to finish), the renderer's CPU time
// per frame, the draw calls of a frame and the samples per pixel.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "GameTypes.h"
#include "app/Boot.h"
#include "level/LevelSource.h"
#include "platform/Camera.h"
#include "platform/Content.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/backends/egl/OffscreenContext.h"
#include "platform/backends/gles/GlesBackend.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkyRenderer.h"

namespace {

using namespace sl;

void measureFrames(benchmark::State& state, World& world, GlesBackend& gl) {
    double cpu = 0;
    long frames = 0;
    for (auto _ : state) {
        world.step(1.0f / 60);
        gl.finish();
        cpu += world.system<RenderSystem>().stats().cpuMilliseconds;
        ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["renderer_cpu_ms"] = frames ? cpu / static_cast<double>(frames) : 0;
    state.counters["draw_calls"] = world.system<RenderSystem>().stats().drawCalls;
    state.counters["samples"] = gl.samples();
}

// What both frames need: every type registered and the game's content.
struct Setup {
    Registry registry;
    WorldPaths paths;
    Setup() {
        registerAllTypes(registry);
        paths.content = defaultContentDir();
        paths.data = paths.config = "/tmp";
    }
};

// Has the world draw at 1280 x 720 into an offscreen target; returns the backend it draws with.
GlesBackend& drawOffscreen(World& world) {
    world.input().setScreenSize(1280, 720);
    auto backend = std::make_unique<GlesBackend>();
    backend->setOffscreen(true);
    GlesBackend& gl = *backend;
    world.system<RenderSystem>().setBackend(std::move(backend));
    return gl;
}

void BM_RenderFrame(benchmark::State& state) {
    OffscreenContext context;
    std::string error;
    if (!context.create(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Setup setup;
    {
        World world(setup.registry, setup.paths);
        world.log().setEcho(false);
        GlesBackend* gl = &drawOffscreen(world);
        RenderAssets& assets = world.system<RenderAssets>();
        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 14, -18});
        cam.transform().setEulerAngles({38, 0, 0});
        cam.addComponent<Camera>().fieldOfView = 45;
        cam.addComponent<SkyRenderer>().sharedMaterials = {
            assets.material(std::string("Sky"), error)};
        const MaterialPtr scenery = assets.material(std::string("Scenery"), error);
        const MeshPtr tile = assets.mesh(
            Json::parse(R"({"primitive": "bevelledBox", "size": [0.96, 1, 0.96], "bevel": 0.06})"),
            error);
        for (int z = 0; z < 15; ++z)
            for (int x = 0; x < 20; ++x) {
                GameObject& t = world.createObject("Tile");
                t.transform().setPosition(
                    {x - 9.5f, ((x * 7 + z * 3) % 5 == 0) ? 1.0f : 0.0f, z - 7.0f});
                t.addComponent<MeshFilter>().sharedMesh = tile;
                t.addComponent<MeshRenderer>().sharedMaterials = {scenery};
            }
        for (int i = 0; i < 3; ++i) {
            GameObject& l = world.createObject("Beam");
            auto& lr = l.addComponent<LineRenderer>();
            lr.sharedMaterials = {assets.material(std::string("Line"), error)};
            lr.positions = {{-6.0f + 6 * i, 1.5f, -3}, {-6.0f + 6 * i, 1.5f, 5}};
            lr.setColors({0.3f, 0.8f, 1, 0}, {0.3f, 0.8f, 1, 1});
            auto& ps = l.addComponent<ParticleSystem>();
            ps.sharedMaterials = {assets.material(std::string("Particle"), error)};
            ps.rateOverTime = 20;
        }
        for (int i = 0; i < 30; ++i)
            world.step(1.0f / 60);
        gl->finish();
        measureFrames(state, world, *gl);
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The level with the most tiles.
std::string largestLevel(const std::string& content) {
    std::string best;
    int most = -1;
    for (const auto& e : std::filesystem::directory_iterator(content + "/levels")) {
        if (e.path().extension() != ".level") continue;
        std::ifstream in(e.path());
        int tiles = 0;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"tile\"", 0) == 0) ++tiles;
        if (tiles > most) {
            most = tiles;
            best = e.path().stem().string();
        }
    }
    return best;
}

void BM_LevelFrame(benchmark::State& state) {
    OffscreenContext context;
    std::string error;
    if (!context.create(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Setup setup;
    {
        World world(setup.registry, setup.paths);
        world.log().setEcho(false);
        ReadError fault;
        world.content().loadProject(fault);
        useLevels(world);
        GlesBackend* gl = &drawOffscreen(world);
        const std::string name = largestLevel(defaultContentDir());
        state.SetLabel(name);
        error = world.scenes().loadNow(name);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Past the level's opening, so what is measured is play.
        for (int i = 0; i < 120; ++i)
            world.step(1.0f / 60);
        gl->finish();
        measureFrames(state, world, *gl);
    }
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
