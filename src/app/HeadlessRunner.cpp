// Headless runner.
#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdlib>

#include "platform/SceneManager.h"
#include "platform/World.h"

namespace sl {

// Plays a script against a world with no window, turning each line into pointer, key, scene or
// time-stepping calls. Running a script looks up each command by name and passes it the line's
// arguments, which the parsing helpers check before anything is sent to the world. The runner
// remembers whether the pointer is down, where it is and whether it is a mouse or a finger, so
// that press, move and release work across separate lines. Time passes only through frames of one
// fixed length, and the first error message ends the script.
bool parseFloatArg(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The number must reach the end of the text, so "1.5x" is refused, as are "nan", "inf" and
    // values too large for a float. `out` is written even on refusal, so callers use it only after
    // true.
    return end && *end == '\0' && std::isfinite(out);
}

// Decimal whole numbers only: "010" is 10, while "2.5" and "0x10" are refused because parsing
// stops before the end. A number beyond the range of long is clamped to its limit by strtol.
bool parseIntArg(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

namespace {
// Returns the tail of a message, which the caller puts after the command's name. Arguments past
// the point are not looked at here; the commands check for them with kindArg or a size test.
std::string pointArgs(const std::vector<std::string>& a, size_t first, Vec2& at) {
    if (a.size() < first + 2) return "needs X Y";
    if (!parseFloatArg(a[first], at.x) || !parseFloatArg(a[first + 1], at.y))
        return "X and Y are numbers";
    return "";
}
std::string kindArg(const std::vector<std::string>& a, size_t index, PointerKind& kind) {
    // Set before the early return, because callers pass an uninitialised variable and leaving the
    // argument out means the mouse.
    kind = PointerKind::Mouse;
    if (a.size() <= index) return "";
    if (a.size() > index + 1) return "too many arguments";
    if (a[index] == "mouse")
        kind = PointerKind::Mouse;
    else if (a[index] == "touch")
        kind = PointerKind::Touch;
    else
        return "the pointer is mouse or touch";
    return "";
}
}  // namespace

// Handlers receive the runner as an argument and capture nothing, so commands added from outside
// work in the same way as these.
HeadlessRunner::HeadlessRunner(World& world, float dt) : world_(world), dt_(dt) {
    addCommand("wait", [](HeadlessRunner& r, const std::vector<std::string>& a) -> std::string {
        float s = 0;
        if (a.size() != 1 || !parseFloatArg(a[0], s) || s < 0) return "wait needs seconds";
        r.stepSeconds(s);
        return "";
    });
    addCommand("frames", [](HeadlessRunner& r, const std::vector<std::string>& a) -> std::string {
        long n = 0;
        if (a.size() != 1 || !parseIntArg(a[0], n) || n < 0) return "frames needs a count";
        r.stepFrames(n);
        return "";
    });
    addCommand("press", [](HeadlessRunner& r, const std::vector<std::string>& a) -> std::string {
        Vec2 at;
        PointerKind k;
        if (auto e = pointArgs(a, 0, at); !e.empty()) return "press " + e;
        if (auto e = kindArg(a, 2, k); !e.empty()) return "press: " + e;
        // The pointer stays down after this command, so later move lines drag until a release or
        // another press.
        r.press(at, k);
        r.stepFrame();
        return "";
    });
    addCommand("move", [](HeadlessRunner& r, const std::vector<std::string>& a) -> std::string {
        Vec2 at;
        // pointArgs accepts extra arguments, so the exact count is tested first.
        if (a.size() != 2) return "move needs X Y";
        if (auto e = pointArgs(a, 0, at); !e.empty()) return "move " + e;
        r.move(at);
        r.stepFrame();
        return "";
    });
    addCommand("release", [](HeadlessRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.empty()) {
            r.release();
        } else {
            Vec2 at;
            if (a.size() != 2) return "release takes no arguments or X Y";
            if (auto e = pointArgs(a, 0, at); !e.empty()) return "release " + e;
            r.release(at);
        }
        r.stepFrame();
        return "";
    });
    addCommand("tap", [](HeadlessRunner& r, const std::vector<std::string>& a) -> std::string {
        Vec2 at;
        PointerKind k;
        if (auto e = pointArgs(a, 0, at); !e.empty()) return "tap " + e;
        if (auto e = kindArg(a, 2, k); !e.empty()) return "tap: " + e;
        r.tap(at, k);
        return "";
    });
    addCommand("key", [](HeadlessRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 1) return "key needs a name";
        Key k;
        if (a[0] == "escape")
            k = Key::Escape;
        else if (a[0] == "enter")
            k = Key::Enter;
        else if (a[0] == "return")
            k = Key::Return;
        else
            return "unknown key " + a[0] + " (escape, enter, return)";
        // The key is down for exactly one frame. No frame follows the key-up, so the world first
        // steps with the key released in the next command that steps.
        r.world().input().keyDown(k);
        r.stepFrame();
        r.world().input().keyUp(k);
        return "";
    });
    addCommand("scene", [](HeadlessRunner& r, const std::vector<std::string>& a) -> std::string {
        if (a.size() != 1) return "scene needs a name";
        // No frame is stepped here; the script needs a later command to make time pass.
        if (!r.world().scenes().loadScene(a[0])) return r.world().scenes().missingScene(a[0]);
        return "";
    });
}

void HeadlessRunner::stepFrame() {
    world_.step(dt_);
}

void HeadlessRunner::stepFrames(long n) {
    for (long i = 0; i < n; ++i)
        stepFrame();
}

void HeadlessRunner::stepSeconds(double seconds) {
    // Game time: frames with time scale 0 add nothing, so count real frames as a bound.
    const double start = world_.time().time;
    // Waiting 2 seconds in steps of 0.25 may take at most 8 * 1000 + 1 = 8001 frames, so a paused
    // game ends the wait instead of looping forever.
    const long limit = static_cast<long>(std::ceil(seconds / dt_)) * 1000 + 1;
    // The small tolerance absorbs rounding: ten steps of 0.1 may add up to slightly less than 1,
    // and without it an eleventh frame would run. A wait of 0 steps no frame.
    for (long i = 0; i < limit && world_.time().time - start < seconds - 1e-6; ++i)
        stepFrame();
}

void HeadlessRunner::press(Vec2 at, PointerKind kind) {
    // A press while the pointer is held ends the earlier one first. This has to come before the
    // assignments below, since the release uses the old kind and position.
    if (pressed_) release();
    pressed_ = true;
    kind_ = kind;
    pointer_ = at;
    if (kind == PointerKind::Touch)
        world_.input().touchDown(0, at);
    else
        world_.input().mouseDown(at);
}

void HeadlessRunner::move(Vec2 at) {
    pointer_ = at;
    // With nothing pressed the move goes to the mouse, even if the last press was a touch: a
    // finger has no position while it is up.
    if (!pressed_) {
        world_.input().mouseMove(at);
        return;
    }
    if (kind_ == PointerKind::Touch)
        world_.input().touchMove(0, at);
    else
        world_.input().mouseMove(at);
}

void HeadlessRunner::release(Vec2 at) {
    // Moving first stores the new position, which the plain release then uses. Both reach the
    // input within the same frame.
    move(at);
    release();
}

void HeadlessRunner::release() {
    // A release with nothing held does nothing, so the world gets no up without a down.
    if (!pressed_) return;
    pressed_ = false;
    if (kind_ == PointerKind::Touch)
        world_.input().touchUp(0, pointer_);
    else
        world_.input().mouseUp(pointer_);
}

// The down and the up get a frame each, so the world never sees both within one step. A tap
// therefore costs two frames of game time.
void HeadlessRunner::tap(Vec2 at, PointerKind kind) {
    press(at, kind);
    stepFrame();
    release();
    stepFrame();
}

std::string HeadlessRunner::run(const std::vector<ScriptLine>& script) {
    for (const auto& line : script) {
        auto it = commands_.find(line.command);
        if (it == commands_.end())
            return "script line " + std::to_string(line.number) + ": unknown command " +
                   line.command;
        // Holds the line number while the handler runs, so that a command such as wait-still can
        // name its line in an event; it is 0 between commands.
        line_ = line.number;
        const std::string error = it->second(*this, line.args);
        line_ = 0;
        if (!error.empty()) return "script line " + std::to_string(line.number) + ": " + error;
    }
    return "";
}

}  // namespace sl
