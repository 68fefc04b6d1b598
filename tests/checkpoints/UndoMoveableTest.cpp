// Undo across a moveable, on the mechanisms level's lifts: a character put back on a lift
// weighs it down again, and one taken off it lets it rise.
#include <gtest/gtest.h>

#include "support/Sandbox.h"

namespace sl::test {

namespace {
using Json = nlohmann::ordered_json;

Json moveable(const Json& probe, const std::string& name) {
    for (const Json& m : probe["moveables"])
        if (m["name"] == name) return m;
    ADD_FAILURE() << "no moveable " << name;
    return Json();
}

// Runs until nobody and no lift moves; the last probe.
Json settle(Sandbox& s) {
    for (int i = 0; i < 900; ++i) {
        s.run({"frames 1", "state"});
        const Json probe = s.lastEvent("state");
        if (probe["still"] == true && !moveable(probe, "LiftA")["moving"] &&
            !moveable(probe, "LiftB")["moving"] && i > 30)
            return probe;
    }
    ADD_FAILURE() << "the lifts never came to rest";
    return s.lastEvent("state");
}

// A tap on the pocket menu's undo control, the menu closed after it.
void undo(Sandbox& s) {
    s.run({"tap-object PocketButton", "wait 0.3", "tap-object UndoButton", "frames 2",
           "tap-object MenuCloseButton", "wait 0.3"});
}
}  // namespace

TEST(UndoMoveable, PutsTheWeightBackOnALiftAndTakesItOff) {
    Sandbox s("Mechanisms");
    s.run({"tap-character 1", "wait 0.5", "tap-tile 2 0 6"});
    Json probe = settle(s);
    ASSERT_EQ(probe["characters"][0]["tile"], "la");
    ASSERT_EQ(moveable(probe, "LiftA")["position"], 2);
    // Blue onto lift B from the ledge: one on each, both meet halfway.
    s.run({"tap-character 2", "wait 0.5", "tap-tile 3 1 6"});
    probe = settle(s);
    ASSERT_EQ(probe["characters"][1]["tile"], "lb");
    ASSERT_EQ(moveable(probe, "LiftA")["position"], 1);
    // Undo takes blue off B, which rises as A sinks under green; then green off A.
    struct Step {
        const char* green;
        const char* blue;
        int a, b;
        Json onA, onB;
    };
    const Step steps[] = {{"la", "c1", 2, 0, Json::array({1}), Json::array()},
                          {"c0", "c1", 1, 1, Json::array(), Json::array()}};
    for (const Step& step : steps) {
        undo(s);
        probe = settle(s);
        EXPECT_EQ(probe["characters"][0]["tile"], step.green);
        EXPECT_EQ(probe["characters"][1]["tile"], step.blue);
        EXPECT_EQ(moveable(probe, "LiftA")["position"], step.a) << step.green;
        EXPECT_EQ(moveable(probe, "LiftB")["position"], step.b) << step.green;
        EXPECT_EQ(moveable(probe, "LiftA")["players"], step.onA) << step.green;
        EXPECT_EQ(moveable(probe, "LiftB")["players"], step.onB) << step.green;
    }
}

}  // namespace sl::test
