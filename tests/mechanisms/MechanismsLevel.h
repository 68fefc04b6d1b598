// The mechanisms level driven by taps and read through the state probe.
#pragma once

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/Sandbox.h"

namespace sl::test {

class MechanismsLevel : public Sandbox {
public:
    using Json = nlohmann::ordered_json;

    explicit MechanismsLevel(int checkpoint = -1, bool catalogue = false, bool settle = true)
        : Sandbox("Mechanisms", checkpoint, catalogue ? 1 : 0, catalogue ? 1 : 0, settle) {}

    Json probe() {
        run({"state"});
        return lastEvent("state");
    }
    // The entry of that name in one of the probe's lists ("switches", "levers", ...).
    Json of(const std::string& key, const std::string& name) {
        const Json p = probe();
        for (const Json& m : p[key])
            if (m["name"] == name) return m;
        ADD_FAILURE() << "no " << key << " entry " << name;
        return Json();
    }
    Json character(int n) { return probe()["characters"][static_cast<size_t>(n - 1)]; }
    std::string tileOf(int n) {
        const Json t = character(n)["tile"];
        return t.is_string() ? t.get<std::string>() : "";
    }
    // Selects the character (unless it is selected) and taps a tile.
    void tap(int who, const std::string& tapTile) {
        if (probe()["selected"] != who) run({"tap-character " + std::to_string(who), "wait 0.5"});
        run({tapTile});
    }
    // The same, then waits until everyone stands still.
    void send(int who, const std::string& tapTile) {
        tap(who, tapTile);
        run({"wait-still 30"});
    }
    // The undo control, tapped in the pocket menu (which stays open).
    void undo() {
        if (probe()["interface"]["screen"] != "pocketMenu")
            run({"tap-object PocketButton", "wait 0.3"});
        run({"tap-object UndoButton", "wait 0.5", "wait-still 20"});
    }
    size_t played(const std::string& path) const {
        const auto s = sounds();
        return static_cast<size_t>(std::count(s.begin(), s.end(), path));
    }
    // Steps frames until the condition holds (at most `seconds`); whether it did.
    template <class F>
    bool stepUntil(F condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (condition()) return true;
            run({"frames 1"});
        }
        return condition();
    }
};

}  // namespace sl::test
