// Recording (--record FILE): what the player does, written as a headless script of game commands
// so that a run played by hand replays headless to the same end. A press that ends as a tap on a
// character, a tile or a named object becomes tap-character, tap-tile or tap-object (only where
// pressing at that command's point picks the same again); other presses become tap, press, move
// and release at screen pixels; keys become key lines; the frames between become waits in game
// seconds, or frames while game time stands still. Each line is written when it is known, so
// the file is whole up to the last input even if the run is cut short.
#pragma once

#include <deque>
#include <fstream>
#include <string>

#include "app/Options.h"
#include "app/TapTargets.h"
#include "platform/World.h"

namespace sl {

class ScriptRecorder : public WorldSystem {
public:
    explicit ScriptRecorder(World& world) : world_(world) {}
    ~ScriptRecorder() override;

    // Opens the file and writes a comment with the options to replay it with; "" or the reason.
    std::string start(const std::string& file, const std::string& replayOptions);
    // Writes what is still pending (a press in progress, the last wait) and closes the file.
    void finish();

    void onInput() override;

private:
    struct Frame {
        double gameSeconds = 0;  // 0 while game time stands still
        Vec2 pointer{0, 0};
        bool moved = false;  // the pressed pointer moved in this frame
        std::string key;     // a key pressed in this frame
    };

    void pressEnded();
    // A frame outside any command: a key line, or part of the wait before the next command.
    void between(const Frame& f);
    void writeWait();  // the frames passed since the last command, if any
    // The frames of a press from its second on, as moves, keys and waits; then its release.
    void writeHeld(bool released);
    void line(const std::string& text);
    // "X Y" in pixels, with " touch" for a finger; moves and releases follow the pressed
    // pointer and name no kind.
    std::string at(const Vec2& p, bool kind = true) const;

    World& world_;
    std::ofstream out_;
    double waitSeconds_ = 0;  // game time passed since the last command
    long stillFrames_ = 0;    // frames since then in which game time stood still
    std::deque<Frame> held_;  // the frames of the press in progress, the first when it began
    bool pressing_ = false;
    bool touch_ = false;
    Vec2 pressPoint_{0, 0};
    float farthest_ = 0;   // pixels the press has strayed from where it began
    std::string command_;  // the game command that taps what the press picked, or ""
};

// Starts recording into options.record (nothing when it is empty); "" or the reason.
std::string startRecording(World& world, const Options& options);

}  // namespace sl
