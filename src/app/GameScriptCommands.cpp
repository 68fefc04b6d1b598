// Script commands that know the game: taps that reach tiles, characters and objects through
// the real tap pipeline (pressing where the target shows on screen), waiting for rest, and the
// state probe.
#include <cmath>

#include "app/Drivers.h"
#include "app/HeadlessRunner.h"
#include "app/StateProbe.h"
#include "app/TapTargets.h"
#include "platform/World.h"

namespace sl {

// Adds commands to a runner that let a script act on the game by naming things instead of pixels.
// The tap commands turn a tile, character or object into a screen point and send it through the
// runner's ordinary tap, so the game sees plain pointer input. The other commands step frames
// until the characters rest, or put a state probe into the event stream. A handler returns an
// empty string on success, and any other text stops the script. They must be added before the
// script runs.
void addGameScriptCommands(HeadlessRunner& runner) {
    runner.addCommand("tap-tile", [](HeadlessRunner& r, const std::vector<std::string>& a) {
        Vec3 p;
        if (a.size() != 3 || !parseFloatArg(a[0], p.x) || !parseFloatArg(a[1], p.y) ||
            !parseFloatArg(a[2], p.z))
            return std::string("tap-tile needs X Y Z");
        Vec2 at;
        std::string why;
        // The point is worked out from the world as it stands now, before the tap steps its
        // frames; a target with no screen point fails the command, and no input is sent.
        if (!tileScreenPoint(r.world(), p, at, why)) return "tap-tile: " + why;
        r.tap(at, PointerKind::Mouse);
        return std::string();
    });
    runner.addCommand("tap-character", [](HeadlessRunner& r, const std::vector<std::string>& a) {
        long n = 0;
        if (a.size() != 1 || !parseIntArg(a[0], n)) return std::string("tap-character needs N");
        Vec2 at;
        std::string why;
        if (!characterScreenPoint(r.world(), static_cast<int>(n), at, why))
            return "tap-character: " + why;
        r.tap(at, PointerKind::Mouse);
        return std::string();
    });
    runner.addCommand("tap-object", [](HeadlessRunner& r, const std::vector<std::string>& a) {
        if (a.size() != 1) return std::string("tap-object needs a name");
        Vec2 at;
        std::string why;
        if (!objectScreenPoint(r.world(), a[0], at, why)) return "tap-object: " + why;
        r.tap(at, PointerKind::Mouse);
        return std::string();
    });
    runner.addCommand("wait-still", [](HeadlessRunner& r, const std::vector<std::string>& a) {
        float limit = 30;
        if (a.size() > 1 || (a.size() == 1 && (!parseFloatArg(a[0], limit) || limit < 0)))
            return std::string("wait-still takes a limit in seconds");
        // The limit becomes a count of frames, so the wait ends even if game time stands still.
        // With a limit of 30 and a step of 0.25 it is 120 frames, on top of the one stepped below.
        const long frames = static_cast<long>(std::ceil(limit / r.dt()));
        // This frame runs unconditionally, so that what the previous command set off can start
        // before stillness is first tested. Even a limit of 0 advances the world by one frame.
        r.stepFrame();
        for (long i = 0; i < frames && !charactersStill(r.world()); ++i)
            r.stepFrame();
        // The loop ends on either condition, so stillness is tested again: characters that come to
        // rest on the very last frame do not count as a timeout.
        if (!charactersStill(r.world())) {
            // A stuck playthrough goes on to its end, so that its state probes still show.
            r.world().events().emit("timeout", {{"command", "wait-still"},
                                                {"line", r.currentLine()},
                                                {"limit", std::round(limit * 1e4) / 1e4},
                                                {"moving", charactersMoving(r.world())}});
            r.noteTimeout();
        }
        // Success is returned even after a timeout; the note left in the runner is what later
        // turns the exit status into 3.
        return std::string();
    });
    runner.addCommand("state", [](HeadlessRunner& r, const std::vector<std::string>& a) {
        if (!a.empty()) return std::string("state takes no arguments");
        r.world().events().emit("state", stateProbe(r.world()));
        return std::string();
    });
}

}  // namespace sl
