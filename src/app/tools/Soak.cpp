// stonelight soak --scene NAME --seconds N --seed S [--out FILE] [--content DIR]
// stonelight soak --scene NAME --replay FILE [--seed S] [--content DIR]
//
// Plays the scene at random as a restless player would, at the fixed time step and without
// drawing, and checks the game's invariants after every frame (see SoakInvariants). A broken
// invariant prints the frame, the seed and the invariant, keeps the inputs so far as a script
// that replays to the same frame (with --replay, or headless), and exits 1. With --replay the
// script's inputs are played instead, with the same checks. Progress and settings go to a
// fresh temporary folder, so a soak never touches the player's.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Boot.h"
#include "app/Drivers.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "app/ScriptRecorder.h"
#include "app/tools/RestlessPlayer.h"
#include "app/tools/SoakInvariants.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace sl {

namespace {

// Checks the invariants at the end of every frame and keeps the first one broken.
class SoakWatch : public WorldSystem {
public:
    explicit SoakWatch(World& world) : world_(world) {}
    void onEndFrame() override {
        // Once a rule has broken the later frames are not checked, so the text and the frame
        // number stay those of the first break and not of what follows from it.
        if (!broken_.empty()) return;
        broken_ = invariants_.check(world_);
        if (!broken_.empty()) frame_ = world_.time().frameCount;
    }
    const std::string& broken() const { return broken_; }
    long frame() const { return frame_; }

private:
    World& world_;
    // Carries memory from frame to frame, so the same object has to do every check of the run.
    SoakInvariants invariants_;
    std::string broken_;
    long frame_ = 0;
};

struct SoakOptions {
    std::string scene, out, replay, content;
    double seconds = 60;
    std::uint64_t seed = 1;
};

// Returns "" on success, else the reason for usage(). Options come in pairs and i moves twice per
// round: with "--seed 7" first, a is args[0], v is args[1] and the loop goes on at args[2]. An
// option given twice keeps its last value.
std::string parse(const std::vector<std::string>& args, SoakOptions& o) {
    bool seconds = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return a + " needs a value";
        const std::string& v = args[++i];
        char* end = nullptr;
        if (a == "--scene") {
            o.scene = v;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--content") {
            o.content = v;
        } else if (a == "--replay") {
            o.replay = v;
        } else if (a == "--seconds") {
            o.seconds = std::strtod(v.c_str(), &end);
            // strtod leaves end at the first character it did not use, so "60s" is refused at the
            // "s". "inf" and "nan" are used up in full, which is why the value itself is tested
            // too.
            if (!end || *end || !std::isfinite(o.seconds) || o.seconds <= 0)
                return "--seconds needs a positive number";
            seconds = true;
        } else if (a == "--seed") {
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (!end || *end || n < 0) return "--seed needs a whole number from 0";
            o.seed = static_cast<std::uint64_t>(n);
        } else {
            return "unknown option " + a;
        }
    }
    if (o.scene.empty()) return "--scene is needed";
    if (o.replay.empty() && !seconds) return "--seconds is needed (or --replay FILE)";
    // The seed is part of the name, so soaks of one scene with different seeds do not overwrite
    // each other's scripts.
    if (o.out.empty()) o.out = "soak-" + o.scene + "-" + std::to_string(o.seed) + ".script";
    return "";
}

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "stonelight soak: %s\n"
                 "usage: stonelight soak --scene NAME --seconds N --seed S [--out FILE]"
                 " [--content DIR]\n"
                 "       stonelight soak --scene NAME --replay FILE [--seed S] [--content DIR]\n",
                 why.c_str());
    return 2;
}

}  // namespace

int runSoak(const std::vector<std::string>& args) {
    SoakOptions soak;
    if (const std::string e = parse(args, soak); !e.empty()) return usage(e);
    std::string scriptText;
    // The script is read before the temporary folder is made, so an unreadable one leaves nothing
    // to tidy up.
    if (!soak.replay.empty() && !files::readFile(soak.replay, scriptText))
        return usage("cannot read " + soak.replay);

    // mkdtemp writes the folder's real name over the X's, so this must be a writable array; the
    // pointer it returns points into the array.
    char folderName[] = "/tmp/stonelight-soak-XXXXXX";
    const char* folder = ::mkdtemp(folderName);
    if (!folder) return usage("cannot make a temporary folder");
    Options options;
    options.headless = true;
    options.scene = soak.scene;
    options.seed = soak.seed;
    options.contentDir = soak.content;
    options.dataDir = options.configDir = folder;
    // Recorded inside the temporary folder and copied out only when a rule breaks, so a soak that
    // holds leaves no script behind.
    const std::string recording = files::join(folder, "inputs.script");
    if (soak.replay.empty()) options.record = recording;

    int status = 0;
    {
        // Boot has a block of its own: what it owns is gone before the folder is removed further
        // down.
        Boot boot;
        if (const std::string e = bootWorld(options, boot); !e.empty()) return usage(e);
        World& world = *boot.world;
        world.log().setEcho(false);
        // The wall clock is a fixed start plus the world's own unscaled time, so code that reads
        // it gets the same value at the same frame in a run and in its replay.
        world.setWallClock([&world] { return 1.7e9 + world.time().unscaledTime; });
        // Set up before the scene is loaded, so that the watch is there from the scene's first
        // frame.
        SoakWatch& watch = world.system<SoakWatch>();
        if (const std::string e = startRecording(world, options); !e.empty()) return usage(e);
        if (const std::string e = world.scenes().loadNow(soak.scene); !e.empty()) return usage(e);
        HeadlessRunner runner(world, options.dt);
        addGameScriptCommands(runner);
        const auto broken = [&watch] { return !watch.broken().empty(); };

        std::string error;
        if (soak.replay.empty()) {
            RestlessPlayer player(runner, soak.seed);
            // Rounded up, so a part of a frame counts as one: 0.05 s at a step of 0.02 s is 2.5
            // and gives 3 frames. The limit is compared with the world's own frame count.
            const long frames = static_cast<long>(std::ceil(soak.seconds / options.dt));
            while (world.time().frameCount < frames && !broken())
                player.act(broken);
            // The recording must be finished while the world still exists, as the copy below reads
            // its file.
            world.system<ScriptRecorder>().finish();
        } else {
            for (const ScriptLine& line : parseScript(scriptText)) {
                // One line at a time, so that a broken rule ends the replay before the next line
                // is played.
                error = runner.run({line});
                if (!error.empty() || broken()) break;
            }
        }
        // A broken invariant is reported ahead of a script error, since one line may cause both
        // and the invariant is what the soak looks for.
        if (broken()) {
            std::fprintf(stderr, "soak %s: frame %ld, seed %llu: %s\n", soak.scene.c_str(),
                         watch.frame(), static_cast<unsigned long long>(soak.seed),
                         watch.broken().c_str());
            status = 1;
        } else if (!error.empty()) {
            std::fprintf(stderr, "soak %s: %s: %s\n", soak.scene.c_str(), soak.replay.c_str(),
                         error.c_str());
            status = 2;
        } else {
            std::printf("soak %s: %.0f s of play (%ld frames), seed %llu: every invariant held\n",
                        soak.scene.c_str(), world.time().time, world.time().frameCount,
                        static_cast<unsigned long long>(soak.seed));
        }
    }
    bool keepFolder = false;
    // Only a random run has inputs worth saving; a replay already has its script.
    if (status == 1 && soak.replay.empty()) {
        std::error_code ec;
        // With an error code the copy does not throw. If it fails, the folder is kept and the
        // message names the recording inside it, so the inputs are not lost.
        std::filesystem::copy_file(recording, soak.out,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        keepFolder = static_cast<bool>(ec);
        std::fprintf(stderr,
                     "soak: the inputs so far are in %s; replay them with\n"
                     "  stonelight soak --scene %s --seed %llu --replay %s%s%s\n",
                     keepFolder ? recording.c_str() : soak.out.c_str(), soak.scene.c_str(),
                     static_cast<unsigned long long>(soak.seed),
                     keepFolder ? recording.c_str() : soak.out.c_str(),
                     soak.content.empty() ? "" : " --content ", soak.content.c_str());
    }
    std::error_code ec;
    // A failure to remove the folder lands in ec and is ignored: it does not change the result of
    // the soak.
    if (!keepFolder) std::filesystem::remove_all(folder, ec);
    return status;
}

}  // namespace sl
