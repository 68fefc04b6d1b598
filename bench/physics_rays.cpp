// Ray queries per second against a level of 1,000 box colliders (750 tiles on three heights,
// 250 walls) while 100 tiles slide, lift and spin every frame; each frame moves them and then
// casts 1,000 rays. The tree and a brute-force loop over every collider run the same rays.
// Kinds: the path search's short probes, camera picks through the screen, and a 9:1 mix.
// Also timed: the moves with the trees' update, and a frame's trigger contact step with and
// without moves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GameTypes.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace {

using namespace sl;

enum class Kind { Probes, Picks, Mixed };

struct Probe {
    Vec3 origin, direction;
    float length;
    LayerMask mask;
};

class Level {
public:
    static constexpr int kRaysPerFrame = 1000;

    Level() : reg(makeRegistry()), world(*reg), physics(world.system<PhysicsWorld>()) {
        world.log().setEcho(false);
        world.layers().set(8, "Waypoint");
        world.layers().set(9, "Blocker");
        Random rng(42);
        for (int x = 0; x < 30; ++x)
            for (int z = 0; z < 25; ++z) {
                const int height = ((x / 5) + (z / 4)) % 3;
                GameObject& t = world.createObject("Tile");
                t.setLayer(8);
                t.transform().setPosition(Vec3(x, height, z));
                auto& box = t.addComponent<BoxCollider>();
                box.size = Vec3(1, 0.2f, 1);
                box.center = Vec3(0, -0.1f, 0);
                tiles.push_back(&t);
                if (tiles.size() % 15 == 7 || tiles.size() % 15 == 14) movers.push_back(&t);
            }
        for (int i = 0; i < 250; ++i) {
            GameObject& w = world.createObject("Wall");
            w.setLayer(9);
            const bool acrossX = rng.range(0, 2) == 0;
            const Vec3 at(static_cast<float>(rng.range(0, 30)), static_cast<float>(rng.range(0, 3)),
                          static_cast<float>(rng.range(0, 25)));
            w.transform().setPosition(at + (acrossX ? Vec3(0, 0, 0.5f) : Vec3(0.5f, 0, 0)));
            w.transform().setEulerAngles(Vec3(0, acrossX ? 0.0f : 90.0f, 0));
            auto& box = w.addComponent<BoxCollider>();
            box.size = Vec3(1, 1, 0.1f);
            box.center = Vec3(0, 0.5f, 0);
        }
        for (GameObject* m : movers)
            home.push_back(m->transform().position());
        GameObject& cam = world.createObject("Camera");
        camera = &cam.addComponent<Camera>();
        camera->setTargetSize(1080, 1920);
        camera->fieldOfView = 40;
        cam.transform().setPosition(Vec3(15, 25, -15));
        cam.transform().setRotation(lookRotation(Vec3(15, 0, 12) - Vec3(15, 25, -15)));

        // The search's probes from tile origins; camera picks through random pixels.
        for (int i = 0; i < 4096; ++i) {
            const Vec3 o = tiles[static_cast<size_t>(rng.range(0, 750))]->transform().position() +
                           Vec3(0, 0.25f, 0);
            const Vec3 dirs[4] = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
            const Vec3 d = dirs[rng.range(0, 4)];
            if (rng.range(0, 2) == 0)
                probes.push_back({o, d, 1.0f, LayerMask::of(9)});
            else
                probes.push_back({o + d, Vec3(0, -1, 0), 0.4f, LayerMask::of(8)});
            const Ray r =
                camera->screenPointToRay(Vec2(rng.range(0.0f, 1080.0f), rng.range(0.0f, 1920.0f)));
            picks.push_back({r.origin, r.direction, 300.0f, LayerMask::of(8) | LayerMask::of(9)});
        }
    }

    // 100 tiles move: sliders along x, lifts along y, spinners about their own axis.
    void moveTiles() {
        t += 1.0f / 60.0f;
        for (size_t i = 0; i < movers.size(); ++i) {
            Transform& tr = movers[i]->transform();
            const float phase = t * 2.0f + static_cast<float>(i);
            switch (i % 3) {
                case 0:
                    tr.setPosition(home[i] + Vec3(std::sin(phase) * 0.5f, 0, 0));
                    break;
                case 1:
                    tr.setPosition(home[i] + Vec3(0, std::sin(phase) * 0.5f, 0));
                    break;
                default:
                    tr.setEulerAngles(Vec3(0, phase * 30.0f, 0));
                    break;
            }
        }
    }

    const Probe& next(Kind kind) {
        ++cursor;
        const size_t k = cursor & 4095;
        switch (kind) {
            case Kind::Probes:
                return probes[k];
            case Kind::Picks:
                return picks[k];
            case Kind::Mixed:
                return cursor % 10 == 0 ? picks[k] : probes[k];
        }
        return probes[k];
    }

    static std::unique_ptr<Registry> makeRegistry() {
        auto r = std::make_unique<Registry>();
        registerAllTypes(*r);
        return r;
    }

    std::unique_ptr<Registry> reg;
    World world;
    PhysicsWorld& physics;
    Camera* camera = nullptr;
    std::vector<GameObject*> tiles, movers;
    std::vector<Vec3> home;
    std::vector<Probe> probes, picks;
    size_t cursor = 0;
    float t = 0;
};

void Rays(benchmark::State& state, Kind kind, bool bruteForce) {
    Level level;
    long hits = 0;
    for (auto _ : state) {
        level.moveTiles();
        for (int i = 0; i < Level::kRaysPerFrame; ++i) {
            const Probe& p = level.next(kind);
            RaycastHit hit;
            const bool h =
                bruteForce
                    ? level.physics.raycastBruteForce(p.origin, p.direction, hit, p.length, p.mask)
                    : level.physics.raycast(p.origin, p.direction, hit, p.length, p.mask);
            hits += h;
        }
        benchmark::DoNotOptimize(hits);
    }
    const double rays = static_cast<double>(state.iterations()) * Level::kRaysPerFrame;
    state.counters["rays_per_s"] = benchmark::Counter(rays, benchmark::Counter::kIsRate);
    state.counters["hit_ratio"] = static_cast<double>(hits) / rays;
    state.counters["tree_height"] = level.physics.treeHeight();
}

BENCHMARK_CAPTURE(Rays, mixed_tree, Kind::Mixed, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rays, mixed_brute_force, Kind::Mixed, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rays, probes_tree, Kind::Probes, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rays, probes_brute_force, Kind::Probes, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rays, picks_tree, Kind::Picks, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rays, picks_brute_force, Kind::Picks, true)->Unit(benchmark::kMicrosecond);

// The cost of the moves alone, with the broadphase update the next query makes.
void MoveAndSync(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.moveTiles();
        level.physics.sync();
    }
}
BENCHMARK(MoveAndSync)->Unit(benchmark::kMicrosecond);

// The contact step of a frame in the same level with 60 trigger volumes (door connectors and
// pick volumes) riding on moving tiles.
void ContactStep(benchmark::State& state) {
    Level level;
    for (size_t i = 0; i < 60; ++i) {
        GameObject& v = level.world.createObject("Volume", &level.movers[i]->transform());
        v.transform().setLocalPosition(Vec3(0, 0.2f, 0.45f));
        auto& box = v.addComponent<BoxCollider>();
        box.size = Vec3(0.3f, 0.3f, 0.2f);
        box.isTrigger = true;
    }
    for (auto _ : state) {
        level.moveTiles();
        level.physics.onContacts();
    }
}
BENCHMARK(ContactStep)->Unit(benchmark::kMicrosecond);

// The same step in a frame where nothing moved: the colliders need no look at all.
void ContactStepStill(benchmark::State& state) {
    Level level;
    for (size_t i = 0; i < 60; ++i) {
        GameObject& v = level.world.createObject("Volume", &level.movers[i]->transform());
        v.transform().setLocalPosition(Vec3(0, 0.2f, 0.45f));
        auto& box = v.addComponent<BoxCollider>();
        box.size = Vec3(0.3f, 0.3f, 0.2f);
        box.isTrigger = true;
    }
    level.physics.onContacts();
    for (auto _ : state)
        level.physics.onContacts();
}
BENCHMARK(ContactStepStill)->Unit(benchmark::kMicrosecond);

}  // namespace
