// Advance cost of 300 animators, each with a two-layer controller whose clips move three
// child transforms, write two component fields and fire events, with parameters flipping
// so that transitions fire too.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"

namespace {

using namespace sl;

// Times the animation phase by itself for 300 small robots. JSON text for one controller and its
// clips goes into a temporary folder, a world rooted there builds robots whose object and
// component names match the clip tracks, and one full step runs before the controller check. The
// timed loop then changes a few parameters and calls the animation system directly, so no other
// part of a frame is measured. The component here is only a target, receiving animated field
// values and event calls.
class BenchProbe : public Component {
public:
    float value = 0;
    Color tint;
    int steps = 0;
    void Step(int i) { steps += i; }
};

// The first layer switches between Idle and Walk on a bool, and a trigger can enter Poke from any
// state. Poke plays the idle clip again at speed 3, so it needs no file of its own. The
// half-weight second layer has one looping state and no transitions.
const char* kController = R"({
  "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Poke", "type": "trigger"}],
  "layers": [
    {"states": [
       {"name": "Idle", "clip": "animation/idle.clip.json", "loop": true,
        "transitions": [{"to": "Walk", "conditions": [{"parameter": "Walk"}]}]},
       {"name": "Walk", "clip": "animation/walk.clip.json", "loop": true,
        "transitions": [{"to": "Idle", "conditions": [{"parameter": "Walk", "value": false}]}]},
       {"name": "Poke", "clip": "animation/idle.clip.json", "speed": 3,
        "transitions": [{"to": "Idle", "exitTime": 1}]}],
     "anyState": [{"to": "Poke", "conditions": [{"parameter": "Poke"}]}]},
    {"weight": 0.5, "states": [{"name": "Glow", "clip": "animation/glow.clip.json", "loop": true}]}
  ]})";

// Tracks without a path address a component on the animated object itself; the others name a
// child, and Body/Head a child of that child.
const char* kIdle = R"({"duration": 1.2, "tracks": [
  {"path": "Body", "property": "localPosition.y", "curve": [[0, 0], [0.6, 0.1], [1.2, 0]]},
  {"path": "Body/Head", "property": "localRotation.y", "curve": [[0, -10], [1.2, 10]]},
  {"component": "BenchProbe", "field": "value", "curve": [[0, 0], [1.2, 1]]}],
  "events": [{"time": 0.3, "method": "Step", "int": 1}]})";

// Shares Body's height and the probe's value with the idle clip, so a switch between the two has
// common targets as well as tracks found in only one. One pass through both events adds 1 + 2 = 3
// to steps.
const char* kWalk = R"({"duration": 0.5, "tracks": [
  {"path": "Body", "property": "localPosition.y", "curve": [[0, 0], [0.25, 0.2], [0.5, 0]]},
  {"path": "Body", "property": "localRotation.z", "curve": [[0, -5], [0.25, 5], [0.5, -5]]},
  {"path": "Body/Head", "property": "localScale.y", "curve": [[0, 1], [0.5, 1.1]]},
  {"component": "BenchProbe", "field": "value", "curve": "linear"}],
  "events": [{"time": 0.1, "method": "Step", "int": 1}, {"time": 0.35, "method": "Step", "int": 2}]})";

// Writes only the tint's channels, which neither clip of the first layer touches.
const char* kGlow = R"({"duration": 2, "tracks": [
  {"component": "BenchProbe", "field": "tint.r", "curve": [[0, 0], [1, 1], [2, 0]]},
  {"component": "BenchProbe", "field": "tint.g", "curve": "linear"}]})";

std::string makeContent() {
    std::string templ = "/tmp/sl-bench-anim-XXXXXX";
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer ending
    // in a null.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    const std::string root = ::mkdtemp(buf.data());
    files::makeDirectories(root + "/animation");
    files::writeAtomically(root + "/animation/robot.controller.json", kController);
    files::writeAtomically(root + "/animation/idle.clip.json", kIdle);
    files::writeAtomically(root + "/animation/walk.clip.json", kWalk);
    files::writeAtomically(root + "/animation/glow.clip.json", kGlow);
    return root;
}

void BM_Advance300Animators(benchmark::State& state) {
    Registry registry;
    registerAllTypes(registry);
    // These strings must match the component, field and method names in the clips. steps is not
    // registered because only the Step event changes it.
    registry.component<BenchProbe>("BenchProbe")
        .field("value", &BenchProbe::value)
        .field("tint", &BenchProbe::tint)
        .method("Step", &BenchProbe::Step);
    const std::string root = makeContent();
    WorldPaths paths;
    paths.content = root;
    paths.data = root + "/data";
    paths.config = root + "/config";
    World world(registry, paths);
    world.log().setEcho(false);

    std::vector<Animator*> animators;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = world.createObject("Robot" + std::to_string(i));
        // The nesting and names of the children must spell the track paths Body and Body/Head.
        GameObject& body = world.createObject("Body", &o.transform());
        world.createObject("Head", &body.transform());
        o.addComponent<BenchProbe>();
        Animator& a = o.addComponent<Animator>();
        a.controller = "animation/robot.controller.json";
        // Speeds run from 0.8 to 1.099, so the animators drift apart instead of reaching their
        // events together.
        a.speed = 0.8f + 0.001f * static_cast<float>(i);
        animators.push_back(&a);
    }
    world.step(1.0f / 60.0f);
    if (!animators.front()->hasController()) {
        state.SkipWithError("the controller was refused");
        return;
    }
    auto& system = world.system<AnimationSystem>();
    // onAnimate takes no time argument and the loop never steps the world, so the frame length is
    // set by hand.
    world.time().deltaTime = 1.0f / 60.0f;
    long frame = 0;
    for (auto _ : state) {
        // Every few frames some animators change their minds.
        const size_t k = static_cast<size_t>(frame % 300);
        // One animator is set per frame: frames 0 to 299 turn Walk on for each in turn, and frames
        // 300 to 599 turn it off again.
        animators[k]->setBool("Walk", (frame / 300) % 2 == 0);
        // Frame 7 pokes animator 49 and frame 14 animator 98. Since 49 and 300 share no factor,
        // the pokes reach every animator in 2,100 frames.
        if (frame % 7 == 0) animators[(k * 7) % 300]->setTrigger("Poke");
        system.onAnimate();
        ++frame;
    }
    // Counts animators rather than frames, so the reported rate is animator advances per second.
    state.SetItemsProcessed(state.iterations() * 300);
    state.counters["animators"] = 300;
    const std::string cmd = "rm -rf '" + root + "'";
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("could not remove the temp folder");
}
BENCHMARK(BM_Advance300Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
