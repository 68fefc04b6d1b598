// Fuzz target for the headless runner's scripts: parsed, then run on the sandbox as a
// playthrough would run them, with the game's commands. Scripts that would play for long are
// left out (more than 64 lines, or waits and frames adding up to over 3 s of play), so that
// every input stays a short run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Drivers.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "platform/Files.h"
#include "platform/SceneManager.h"

namespace {

bool isShort(const std::vector<sl::ScriptLine>& script) {
    if (script.size() > 64) return false;
    double seconds = 0;
    for (const sl::ScriptLine& l : script) {
        const bool frames = l.command == "frames";
        if (!frames && l.command != "wait" && l.command != "wait-still") continue;
        for (const std::string& a : l.args) {
            const double v = std::strtod(a.c_str(), nullptr);
            if (!(v >= 0 && v <= 1000)) return false;  // also refuses NaN
            seconds += frames ? v / 60 : v;
        }
    }
    return seconds <= 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    const std::vector<ScriptLine> script =
        parseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!isShort(script)) return 0;
    static const std::string folder = [] {
        char name[] = "/tmp/sl-fuzz-runner-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    Options options;
    options.headless = true;
    options.scene = "Sandbox";
    options.dataDir = folder + "/data";
    options.configDir = folder + "/config";
    Boot boot;
    if (!bootWorld(options, boot).empty()) return 0;
    World& world = *boot.world;
    world.log().setEcho(false);
    if (!world.scenes().loadNow("Sandbox").empty()) return 0;
    HeadlessRunner runner(world, options.dt);
    addGameScriptCommands(runner);
    runner.run(script);
    return 0;
}
