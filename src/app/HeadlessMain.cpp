// The headless mode: boot, load the first scene, run the script or the frames, write events.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/Boot.h"
#include "app/Drivers.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRecorder.h"
#include "platform/Files.h"
#include "platform/SceneManager.h"
#include "platform/backends/wav/WavAudioOutput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"

namespace sl {

namespace {
// Game time in the stream is rounded so that runs compare equal across platforms.
double roundTime(double t) {
    // Four decimals are kept: 1.23456 becomes 1.2346.
    return std::round(t * 10000.0) / 10000.0;
}

// The whole script is searched before any of it runs, because the context and the backend have to
// be in place before the scene loads. One screenshot line is enough, wherever it stands.
bool wantsPictures(const Options& o, const std::vector<ScriptLine>& script) {
    if (!o.screenshot.empty()) return true;
    for (const auto& l : script)
        if (l.command == "screenshot") return true;
    return false;
}
}  // namespace

// Exit status 2 means an unreadable script, an output or recording that cannot start, or a failing
// script command; 1 means that the boot, the offscreen context, the scene or the final picture
// failed; 3 means that a wait ran out. The listeners are attached before the scene loads, so that
// events from loading reach the stream too.
int runHeadless(const Options& options) {
    std::string scriptText;
    if (!options.script.empty() && !files::readFile(options.script, scriptText)) {
        std::fprintf(stderr, "stonelight: cannot read script %s\n", options.script.c_str());
        return 2;
    }
    std::unique_ptr<GpuContext> offscreen;  // outlives the world, whose renderer frees GL objects
    Boot boot;
    if (const std::string e = bootWorld(options, boot); !e.empty()) {
        std::fprintf(stderr, "stonelight: %s\n", e.c_str());
        return 1;
    }
    World& world = *boot.world;
    const std::vector<ScriptLine> script = parseScript(scriptText);
    // Frames are drawn only when a picture is asked for; otherwise no GPU is touched.
    if (wantsPictures(options, script)) {
        std::string e;
        offscreen = makeOffscreenContext(e);
        if (!offscreen) {
            std::fprintf(stderr, "stonelight: cannot render offscreen: %s\n", e.c_str());
            return 1;
        }
        // The arguments choose the ES 3.00 dialect and a framebuffer of the backend's own, since
        // this context has no window to draw into.
        useGpu(world, false, true);
    }
    // Repeatable runs: the wall clock follows game time from a fixed start.
    world.setWallClock([&world] { return 1.7e9 + world.time().unscaledTime; });
    if (!options.audioOut.empty())
        if (const std::string e = useWavAudioOutput(world, options.audioOut); !e.empty()) {
            std::fprintf(stderr, "stonelight: %s\n", e.c_str());
            return 2;
        }

    std::ofstream file;
    std::ostream* out = &std::cout;
    if (!options.events.empty()) {
        file.open(options.events, std::ios::trunc);
        if (!file) {
            std::fprintf(stderr, "stonelight: cannot write %s\n", options.events.c_str());
            return 2;
        }
        out = &file;
    }
    // Each event becomes one line of JSON with the frame and time in front. The event's keys are
    // copied after them, so an event with a key called "frame" or "t" would replace the value
    // written here.
    world.events().addListener([&](const nlohmann::ordered_json& e) {
        nlohmann::ordered_json line;
        line["frame"] = world.time().frameCount;
        line["t"] = roundTime(world.time().time);
        for (auto it = e.begin(); it != e.end(); ++it)
            line[it.key()] = it.value();
        *out << line.dump() << "\n";
    });
    // Log lines travel as "log" events instead of being echoed, which keeps them in order with the
    // other events in one stream.
    world.log().setEcho(false);
    world.log().addListener([&](const std::string& l) {
        world.events().emit("log", {{"line", l}});
    });

    const std::string scene = startScene(options, world);
    if (scene.empty()) {
        std::fprintf(stderr, "stonelight: no scene to start (empty build list)\n");
        return 1;
    }
    if (const std::string e = startRecording(world, options); !e.empty()) {
        std::fprintf(stderr, "stonelight: %s\n", e.c_str());
        return 2;
    }
    if (const std::string e = world.scenes().loadNow(scene); !e.empty()) {
        std::fprintf(stderr, "stonelight: %s\n", e.c_str());
        return 1;
    }

    HeadlessRunner runner(world, options.dt);
    addGameScriptCommands(runner);
    runner.addCommand("screenshot", [](HeadlessRunner& r, const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("screenshot needs a file name");
        RenderSystem& rs = r.world().system<RenderSystem>();
        // A picture needs a drawn frame, so a script that opens with a screenshot steps one here.
        // That also advances the game by one step; later screenshots leave time alone.
        if (rs.framesDrawn() == 0) r.stepFrame();
        std::string e;
        if (!saveScreenshot(rs, a[0], e)) return "screenshot: " + e;
        return std::string();
    });
    if (!options.script.empty()) {
        // A failing command ends the run here, before the extra frames and the final picture.
        if (const std::string e = runner.run(script); !e.empty()) {
            std::fprintf(stderr, "stonelight: %s: %s\n", options.script.c_str(), e.c_str());
            return 2;
        }
    }
    // A negative count means that none was asked for: a run without a script then steps one frame,
    // and a run with one adds nothing. A count of 10 together with a script steps 10 frames after
    // the script's last command.
    const long frames = options.frames >= 0 ? options.frames : (options.script.empty() ? 1 : 0);
    runner.stepFrames(frames);
    if (!options.screenshot.empty()) {
        RenderSystem& rs = world.system<RenderSystem>();
        if (rs.framesDrawn() == 0) runner.stepFrame();
        std::string e;
        if (!saveScreenshot(rs, options.screenshot, e)) {
            std::fprintf(stderr, "stonelight: screenshot: %s\n", e.c_str());
            return 1;
        }
    }
    if (ScriptRecorder* recorder = world.findSystem<ScriptRecorder>()) recorder->finish();
    out->flush();
    // Tested last, so a run whose wait ran out still delivers its remaining frames, its picture
    // and its events before it reports failure.
    if (runner.timedOut()) {
        std::fprintf(stderr, "stonelight: %s: a wait ran out (see the timeout events)\n",
                     options.script.c_str());
        return 3;
    }
    return 0;
}

}  // namespace sl
