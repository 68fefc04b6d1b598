// The Stages test level driven through the headless runner: taps only, as a finger would, and
// the state probe to look at it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "support/TestWorld.h"

namespace sl::test {

class Stages {
public:
    // Loads the level at that checkpoint counter and lets the characters settle.
    explicit Stages(int checkpoint = 1);
    World& world() { return tw_.world(); }
    HeadlessRunner& runner() { return *runner_; }

    // Runs script lines ("tap-tile 1 0 0", "wait-still 20", ...); fails the test on an error.
    void run(const std::vector<std::string>& lines);
    // Sends the active character to a tile and waits until everyone stands still.
    void send(int character, const std::string& tile);
    // A tap on the pocket menu's undo control, the menu closed again after it.
    void undo();
    // A tap on the pocket menu's restart control (the stage's or the level's); the restarted
    // level settles.
    void restart(bool fromStart);
    nlohmann::ordered_json probe();
    // A character's record in the probe.
    nlohmann::ordered_json character(int n);
    std::string tileOf(int n) { return character(n)["tile"]; }
    std::string stateOf(int n) { return character(n)["state"]; }
    std::string buttonState(const std::string& name);
    std::string checkpointState(const std::string& name);
    // Events of that kind so far.
    std::vector<nlohmann::ordered_json> events(const std::string& kind) const;
    std::string log() const { return tw_.logText(); }

private:
    TestWorld tw_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::vector<nlohmann::ordered_json> events_;
};

}  // namespace sl::test
