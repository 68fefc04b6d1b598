// Fuzz target for the headless runner's scripts: parsed, then run on the sandbox as a
// playthrough would run them, with the game's commands. Loading the sandbox takes far longer
// than a short script, so inputs play on in one sandbox as one long session would, and the
// sandbox is loaded again every few hundred inputs or once the game has left it. Scripts that
// would play for long are left out (more than 64 lines, or waits, frames and taps adding up to
// over a quarter of a second), so that every input stays a short run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Drivers.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "platform/Files.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/storage/FileWriter.h"

namespace {

bool isShort(const std::vector<sl::ScriptLine>& script) {
    if (script.size() > 64) return false;
    double frames = 0;
    for (const sl::ScriptLine& l : script) {
        // A tap presses on one frame and lets go on the next.
        if (l.command.rfind("tap", 0) == 0) frames += 2;
        if (l.command != "frames" && l.command != "wait" && l.command != "wait-still") continue;
        for (const std::string& a : l.args) {
            const double v = std::strtod(a.c_str(), nullptr);
            if (!(v >= 0 && v <= 1000)) return false;  // also refuses NaN
            frames += l.command == "frames" ? v : v * 60;
        }
    }
    return frames <= 15;
}

// One booted game per process (types, content and its caches, the managers it keeps across
// loads); the sandbox is loaded again with empty folders every `inputsPerLoad` inputs.
class Game {
public:
    static constexpr int inputsPerLoad = 256;

    Game() {
        char name[] = "/tmp/sl-fuzz-runner-XXXXXX";
        const char* made = mkdtemp(name);
        folder_ = made ? made : "";
        options_.headless = true;
        options_.scene = "Sandbox";
        options_.dataDir = folder_ + "/data";
        options_.configDir = folder_ + "/config";
        if (folder_.empty() || !sl::bootWorld(options_, boot_).empty()) boot_.world.reset();
        if (boot_.world) boot_.world->log().setEcho(false);
    }
    ~Game() {
        boot_.world.reset();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    Game(const Game&) = delete;

    // The world ready for the next input, or null.
    sl::World* next() {
        if (!boot_.world) return nullptr;
        sl::World& world = *boot_.world;
        if (inputs_++ % inputsPerLoad != 0 && world.scenes().activeSceneName() == "Sandbox")
            return &world;
        world.system<sl::FileWriter>().flush();
        std::error_code ec;
        std::filesystem::remove_all(options_.dataDir, ec);
        std::filesystem::remove_all(options_.configDir, ec);
        return world.scenes().loadNow("Sandbox").empty() ? &world : nullptr;
    }
    float dt() const { return options_.dt; }

private:
    std::string folder_;
    long inputs_ = 0;
    sl::Options options_;
    sl::Boot boot_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    const std::vector<ScriptLine> script =
        parseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!isShort(script)) return 0;
    static Game game;
    World* world = game.next();
    if (!world) return 0;
    HeadlessRunner runner(*world, game.dt());
    addGameScriptCommands(runner);
    runner.run(script);
    return 0;
}
