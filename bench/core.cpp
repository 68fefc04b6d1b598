// Engine core costs: a per-frame call over 10,000 components, a frame of 10,000 components of
// which one in seven has a frame step (as in the game's scenes), resuming a timed sequence, and
// loading a 2,000-object scene file.
#include <benchmark/benchmark.h>

#include <fstream>

#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace {

using namespace sl;

// Four benchmarks build worlds through the engine's own calls and time one part each: whole steps
// with a hook on every component, whole steps with mostly hookless components, the sequence
// scheduler alone, and reading a scene from disk. Setup, including a first step where frames are
// timed, stays outside the loops. The first three divide their time by the object count, so their
// figures can be compared per component or per sequence.
class Counter : public Component {
public:
    int ticks = 0;
    // Gives the scene file in LoadScene a registered field to fill.
    float speed = 1;
    void onFrame() override { ++ticks; }
};

// Colliders, renderers, tiles: most components have no per-frame hook.
class Still : public Component {
public:
    float speed = 1;
};

class Looper : public Component {
public:
    long resumes = 0;
    // Never finishes: each resume adds one and suspends again at the wait. Without the co_await
    // the loop would never hand control back to the scheduler.
    Sequence loop() {
        for (;;) {
            ++resumes;
            co_await nextFrame();
        }
    }
};

void PerFrameCall(benchmark::State& state) {
    Registry reg;
    World world(reg);
    world.log().setEcho(false);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.createObject("o").addComponent<Counter>();
    // Work done only once, on the first step after creation, is kept out of the timing.
    world.step(1.0f / 60);
    for (auto _ : state)
        world.step(1.0f / 60);
    // kIsRate divides the count by the elapsed seconds and kInvert turns that over, giving seconds
    // per component. With 100 iterations of 10,000 components in 5 ms, the result is 5e-9, shown
    // as 5n. The name is qualified because Counter alone is the component above.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PerFrameCall)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameOfMostlyStill(benchmark::State& state) {
    Registry reg;
    reg.component<Counter>("Counter");
    reg.component<Still>("Still");
    World world(reg);
    world.log().setEcho(false);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.createObject("o");
        // With 10,000 objects, 1,429 get the counting component and 8,571 the still one.
        if (i % 7 == 0)
            o.addComponent<Counter>();
        else
            o.addComponent<Still>();
    }
    world.step(1.0f / 60);
    for (auto _ : state)
        world.step(1.0f / 60);
    // Divides by all components, still ones included, so this is an average over the mix and not
    // the cost of one onFrame call.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameOfMostlyStill)->Arg(10000)->Unit(benchmark::kMicrosecond);

void SequenceResume(benchmark::State& state) {
    Registry reg;
    World world(reg);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& l = world.createObject("o").addComponent<Looper>();
        l.startSequence(l.loop());
    }
    // Time the sequence phase alone by stepping the scheduler directly.
    uint64_t frame = 10;
    for (auto _ : state) {
        // The world is never stepped here, so the frame number is advanced by hand, 11 and then
        // 12, before the sequences waiting on nextFrame are resumed.
        world.scheduler().beginFrame(++frame);
        world.scheduler().resume(1.0 / 60, 1.0 / 60);
    }
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SequenceResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

void LoadScene(benchmark::State& state) {
    Registry reg;
    // The name and field must match the type and speed keys written into the scene below.
    reg.component<Counter>("Counter").field("speed", &Counter::speed);
    char templ[] = "/tmp/sl-bench-XXXXXX";
    const std::string dir = ::mkdtemp(templ);
    files::makeDirectories(dir + "/scenes");
    std::ofstream out(dir + "/scenes/Big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < 2000; ++i) {
        // The comma goes before every object but the first, which keeps the array valid JSON.
        // Objects fill a grid 40 wide and 50 deep: number 85 lands at x 5, z 2.
        out << (i ? "," : "") << "{\"id\": \"o" << i << "\", \"position\": [" << i % 40 << ", 0, "
            << i / 40 << "], \"rotation\": [0, 90, 0], \"components\": [{\"type\": \"Counter\", "
            << "\"speed\": 2.5}]}";
    }
    out << "]}";
    // Closing flushes the buffered text; the stream is still in scope while the scene is loaded,
    // so its destructor would come too late.
    out.close();
    World world(reg, WorldPaths{dir, dir, ""});
    world.log().setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        world.content().setRoot(dir);  // drop the parsed-file cache: time the whole read
        state.ResumeTiming();
        // An empty string means success. The same world serves every pass, so later loads start
        // with the previous copy of the scene already loaded.
        const std::string error = world.scenes().loadNow("Big");
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace
