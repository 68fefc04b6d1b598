// The headless runner: steps a world at a fixed time step, plays scripted input through the
// same Input state a window would fill, and writes the event stream as JSON lines.
//
// Script commands (later subsystems add their own with addCommand):
//   wait SECONDS              step frames until that much game time has passed
//   frames N                  step N frames
//   press X Y [mouse|touch]   press the pointer at screen pixels (origin bottom left)
//   move X Y                  move the pressed pointer
//   release [X Y]             release it (where it is, or at X Y)
//   tap X Y [mouse|touch]     press, one frame, release, one frame
//   key escape|enter|return   press and release a key over one frame
//   scene NAME                load a scene (at the end of the next frame)
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/Math.h"

namespace sl {

class World;

enum class PointerKind { Mouse, Touch };

class HeadlessRunner {
public:
    // Returns "" or what is wrong with the arguments.
    using Command = std::function<std::string(HeadlessRunner&, const std::vector<std::string>&)>;

    HeadlessRunner(World& world, float dt);

    World& world() { return world_; }
    float dt() const { return dt_; }

    void stepFrame();
    void stepFrames(long n);
    void stepSeconds(double seconds);

    void press(Vec2 at, PointerKind kind);
    void move(Vec2 at);
    void release(Vec2 at);
    void release();
    void tap(Vec2 at, PointerKind kind);

    void addCommand(const std::string& name, Command c) { commands_[name] = std::move(c); }
    // Runs the script; returns "" or "script line N: reason".
    std::string run(const std::vector<ScriptLine>& script);
    // The script line being run (0 outside run).
    int currentLine() const { return line_; }

    // A wait that ran out: the script goes on, and the run fails at its end (exit status 3).
    void noteTimeout() { timedOut_ = true; }
    bool timedOut() const { return timedOut_; }

private:
    World& world_;
    float dt_;
    bool pressed_ = false;
    PointerKind kind_ = PointerKind::Mouse;
    Vec2 pointer_{0, 0};
    std::map<std::string, Command> commands_;
    int line_ = 0;
    bool timedOut_ = false;
};

// Reads a number argument; false when it is not one.
bool parseFloatArg(const std::string& s, float& out);
bool parseIntArg(const std::string& s, long& out);

}  // namespace sl
