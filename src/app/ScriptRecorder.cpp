/*
 * Turns per-frame input into script lines. Once start has opened the file, onInput sorts frames
 * into two paths: outside a press they go through between into a running wait, and during one they
 * pile up in held_, because only the release shows whether it was a tap or a drag. pressEnded then
 * chooses among a game command, a plain tap and a press with its moves. The pending wait is
 * written before each command so that lines stay in time order.
 */
#include "app/ScriptRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Boot.h"
#include "platform/Input.h"

namespace sl {

namespace {
// Enough digits that a wait replays as the same number of frames (the runner allows 1e-6).
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", s);
    std::string out = text;
    // Drops trailing zeros: 1.500000 becomes 1.5, and 2.000000 becomes 2 once its bare point is
    // gone too.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out;
}

constexpr float tapSlop = 4;         // pixels a tap may stray and still be a tap
constexpr double tapSeconds = 0.25;  // a press held this long is no tap for the game

const std::pair<Key, const char*> recordedKeys[] = {
    {Key::Escape, "escape"}, {Key::Enter, "enter"}, {Key::Return, "return"}};
}  // namespace

ScriptRecorder::~ScriptRecorder() {
    finish();
}

std::string ScriptRecorder::start(const std::string& file, const std::string& replayOptions) {
    out_.open(file, std::ios::trunc);
    if (!out_) return "cannot write the recording " + file;
    line("# Recorded by stonelight. Replay: stonelight --headless " + replayOptions + " --script " +
         file);
    return "";
}

void ScriptRecorder::finish() {
    if (!out_.is_open()) return;
    if (pressing_) {
        writeWait();
        line("press " + at(pressPoint_));
        writeHeld(false);
        pressing_ = false;
    }
    writeWait();
    out_.close();
}

void ScriptRecorder::line(const std::string& text) {
    out_ << text << "\n";
    out_.flush();
}

std::string ScriptRecorder::at(const Vec2& p, bool kind) const {
    return std::to_string(static_cast<long>(std::lround(p.x))) + " " +
           std::to_string(static_cast<long>(std::lround(p.y))) + (kind && touch_ ? " touch" : "");
}

// At most one of the two counts is above zero, since between writes out one kind before it starts
// the other.
void ScriptRecorder::writeWait() {
    if (waitSeconds_ > 0) line("wait " + seconds(waitSeconds_));
    if (stillFrames_ > 0) line("frames " + std::to_string(stillFrames_));
    waitSeconds_ = 0;
    stillFrames_ = 0;
}

void ScriptRecorder::between(const Frame& f) {
    // The key line covers this frame itself, so its time is not added to the wait.
    if (!f.key.empty()) {
        writeWait();
        line("key " + f.key);
        return;
    }
    // A run of frames of one kind becomes one line; the kinds keep their order.
    if (f.gameSeconds > 0) {
        // Half a second of play, 10 paused frames and another half second give "wait 0.5", "frames
        // 10", "wait 0.5".
        if (stillFrames_ > 0) writeWait();
        waitSeconds_ += f.gameSeconds;
    } else {
        if (waitSeconds_ > 0) writeWait();
        ++stillFrames_;
    }
}

void ScriptRecorder::writeHeld(bool released) {
    // Index 0 is the frame of the press line, and the last frame belongs to the release when there
    // is one, so neither is written as waiting. A release needs at least one held frame, or size()
    // - 1 would wrap.
    const size_t last = released ? held_.size() - 1 : held_.size();
    for (size_t i = 1; i < last; ++i) {
        const Frame& f = held_[i];
        if (f.moved && f.key.empty()) {
            writeWait();
            line("move " + at(f.pointer, false));
        } else {
            between(f);
        }
    }
    if (released) {
        writeWait();
        line("release " + at(held_.back().pointer, false));
    }
    held_.clear();
}

void ScriptRecorder::pressEnded() {
    pressing_ = false;
    double heldFor = 0;
    for (const Frame& f : held_)
        heldFor += f.gameSeconds;
    // Game time is summed, so paused frames add nothing. At 60 frames a second, 12 held frames
    // make 0.2 s and pass; 30 make 0.5 s and do not.
    const bool tap = farthest_ <= tapSlop && heldFor < tapSeconds;
    if (tap && !command_.empty()) {
        // The command presses for one frame and releases in the next; the rest was waiting.
        writeWait();
        line(command_);
        for (size_t i = 2; i < held_.size(); ++i)
            between(held_[i]);
        // A tap line stands for exactly two frames without movement, so one more frame or the
        // slightest shift needs the press form.
        held_.clear();
    } else if (held_.size() == 2 && farthest_ == 0) {
        writeWait();
        line("tap " + at(pressPoint_));
        held_.clear();
    } else {
        writeWait();
        line("press " + at(pressPoint_));
        writeHeld(true);
    }
}

void ScriptRecorder::onInput() {
    if (!out_.is_open()) return;
    const Input& in = world_.input();
    Frame f;
    f.gameSeconds = world_.time().deltaTime;
    for (const auto& [key, name] : recordedKeys)
        if (in.keyPressed(key)) {
            f.key = name;
            break;
        }
    bool began = false, ended = false, touch = false;
    if (in.touchCount() > 0) {
        const Touch& t = in.touch(0);
        f.pointer = t.position;
        touch = true;
        began = t.phase == TouchPhase::Began;
        ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    } else {
        f.pointer = in.mousePosition();
        began = in.mouseButtonDown();
        ended = in.mouseButtonUp();
    }
    if (!pressing_ && !began) {
        between(f);
        return;
    }
    if (!pressing_) {
        // What the press picks is decided now, before the game's own pick of this frame.
        pressing_ = true;
        touch_ = touch;
        pressPoint_ = f.pointer;
        farthest_ = 0;
        command_ = tapCommandFor(world_, pickAt(world_, f.pointer));
        held_.push_back(f);
        return;
    }
    f.moved = f.pointer != held_.back().pointer;
    // The distance is kept as a maximum from the start point, so a drag that goes 50 pixels out
    // and returns still counts as 50 and is no tap.
    farthest_ = std::max(farthest_, glm::length(f.pointer - pressPoint_));
    held_.push_back(f);
    if (ended) pressEnded();
}

std::string startRecording(World& world, const Options& o) {
    if (o.record.empty()) return "";
    std::string replay;
    if (o.world > 0 && o.scene.empty())
        replay += "--level " + std::to_string(o.world) + " " + std::to_string(o.level);
    else
        replay += "--scene " + startScene(o, world);
    if (o.checkpoint >= 0) replay += " --checkpoint " + std::to_string(o.checkpoint);
    replay += " --seed " + std::to_string(o.seed);
    // The screen's real size is used, not the option, because the recorded coordinates are pixels
    // of it.
    replay += " --size " + std::to_string(world.input().screenWidth()) + " " +
              std::to_string(world.input().screenHeight());
    if (o.headless && o.dt != Options().dt) {
        char dt[32];
        // Nine significant digits bring a float back exactly: 0.02 is written as 0.0199999996.
        std::snprintf(dt, sizeof dt, "%.9g", static_cast<double>(o.dt));
        replay += std::string(" --dt ") + dt;
    }
    return world.system<ScriptRecorder>().start(o.record, replay);
}

}  // namespace sl
