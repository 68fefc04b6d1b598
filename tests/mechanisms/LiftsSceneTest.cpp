// The lifts of the mechanisms level, driven by taps and read through the state probe: a pair
// moves by the difference of the weights on it, and characters hop over between a lift and its
// neighbours.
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

Json character(const Json& probe, int n) {
    return probe["characters"][static_cast<size_t>(n - 1)];
}
}  // namespace

TEST(LiftsScene, APairMovesByTheDifferenceOfWeightsAndCharactersHopOverOntoIt) {
    Sandbox s("Mechanisms");
    struct Step {
        int who;
        const char* tap;   // the tile tapped
        const char* tile;  // where the character ends
        float y;           // and at which height
        int a, b;          // the positions the lifts reach
    };
    const Step steps[] = {
        // Green onto lift A from the low path: A sinks, B rises.
        {1, "tap-tile 2 0 6", "la", -1, 2, 0},
        // Blue onto lift B from the ledge: one on each, both meet halfway.
        {2, "tap-tile 3 1 6", "lb", 0, 1, 1},
        // Green leaves A: B, loaded alone, sinks and A rises.
        {1, "tap-tile 1 0 6", "lIn", 0, 0, 2},
    };
    bool hoppedOver = false;
    for (const Step& step : steps) {
        s.run({"tap-character " + std::to_string(step.who), "wait 0.5", step.tap});
        for (int i = 0; i < 900; ++i) {
            s.run({"frames 1", "state"});
            const Json probe = s.lastEvent("state");
            hoppedOver = hoppedOver || character(probe, step.who)["state"] == "HopOver";
            if (probe["still"] == true && !moveable(probe, "LiftA")["moving"] &&
                !moveable(probe, "LiftB")["moving"] && i > 60)
                break;
        }
        const Json probe = s.lastEvent("state");
        const Json c = character(probe, step.who);
        EXPECT_EQ(c["tile"], step.tile) << step.tap;
        EXPECT_NEAR(c["tilePosition"][1].get<double>(), step.y, 0.01) << step.tap;
        EXPECT_EQ(moveable(probe, "LiftA")["position"], step.a) << step.tap;
        EXPECT_EQ(moveable(probe, "LiftB")["position"], step.b) << step.tap;
    }
    EXPECT_TRUE(hoppedOver);
    // Blue, alone on the low lift, is on its tile's platform.
    EXPECT_EQ(moveable(s.lastEvent("state"), "LiftB")["players"], Json::array({2}));
}

}  // namespace sl::test
