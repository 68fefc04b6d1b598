// The slider and the spinner of the mechanisms level, driven by taps and read through the state
// probe: a pad sends its moveable for its own character only, once however often it is stepped
// on within its release delay; the slider returns on release and turns back mid-way; the
// spinner carries a character and joins its tile to the tiles it turns to.
#include <gtest/gtest.h>

#include "support/Sandbox.h"

namespace sl::test {

namespace {
using Json = nlohmann::ordered_json;

Json find(const Json& list, const std::string& name) {
    for (const Json& m : list)
        if (m["name"] == name) return m;
    ADD_FAILURE() << "nothing named " << name;
    return Json();
}

struct Level : Sandbox {
    Level() : Sandbox("Mechanisms") {}
    Json probe() {
        run({"state"});
        return lastEvent("state");
    }
    Json slider() { return find(probe()["moveables"], "Slider"); }
    std::string pad(const std::string& name) { return find(probe()["buttons"], name)["state"]; }
    Json character(int n) { return probe()["characters"][static_cast<size_t>(n - 1)]; }
    // Steps frames until the slider stops moving (or the limit), keeping the furthest position
    // it reached.
    int settleSlider(double seconds) {
        int furthest = slider()["position"];
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            run({"frames 1"});
            const Json s = slider();
            furthest = std::max(furthest, s["position"].get<int>());
            if (!s["moving"] && i > 2) break;
        }
        return furthest;
    }
};
}  // namespace

TEST(SliderScene, APadOfAnotherCharacterIsNotPressed) {
    Level s;
    s.run({"tap-character 2", "wait 0.5", "tap-tile 0 0 2", "wait-still 20", "wait 0.5"});
    EXPECT_EQ(s.character(2)["tile"], "slidePadTile");
    EXPECT_EQ(s.pad("SlidePad"), "highlighted");
    EXPECT_EQ(s.slider()["target"], 0);
    EXPECT_FALSE(s.slider()["moving"]);
}

TEST(SliderScene, TheSliderGoesOnAPressAndReturnsOnTheRelease) {
    Level s;
    s.run({"tap-character 1", "wait 0.5", "tap-tile 0 0 2", "wait-still 20"});
    EXPECT_EQ(s.pad("SlidePad"), "active");
    EXPECT_EQ(s.slider()["target"], 1);
    s.settleSlider(10);
    EXPECT_EQ(s.slider()["position"], 1);
    // Stepping off and straight back on within the release delay keeps the one press.
    s.run({"tap-tile 1 0 2", "wait-still 20", "tap-tile 0 0 2", "wait-still 20", "wait 0.5"});
    EXPECT_EQ(s.pad("SlidePad"), "active");
    EXPECT_EQ(s.slider()["target"], 1);
    EXPECT_FALSE(s.slider()["moving"]);
    // Leaving for good: after the delay the pad lets go and the slider comes home.
    s.run({"tap-tile 1 0 2", "wait-still 20", "wait 1.2"});
    EXPECT_EQ(s.pad("SlidePad"), "highlighted");
    EXPECT_EQ(s.slider()["target"], 0);
    s.settleSlider(10);
    EXPECT_EQ(s.slider()["position"], 0);
}

TEST(SliderScene, ReleasedMidWayTheSliderTurnsBackWithoutArriving) {
    Level s;
    s.run({"tap-character 1", "wait 0.5", "tap-tile 0 0 2", "wait-still 20", "wait 0.3",
           "tap-tile 1 0 2", "wait-still 20", "wait 1.05"});
    const Json turning = s.slider();
    EXPECT_TRUE(turning["moving"]);
    EXPECT_EQ(turning["target"], 0);
    EXPECT_EQ(s.settleSlider(10), 0);
    EXPECT_EQ(s.slider()["position"], 0);
}

TEST(SpinnerScene, ASpinnerCarriesACharacterAndJoinsItsTileToNewNeighbours) {
    Level s;
    s.run({"tap-character 1", "wait 0.5", "tap-tile 7 0 3", "wait-still 30"});
    ASSERT_EQ(s.character(1)["tile"], "arm");
    s.run({"tap-character 2", "wait 0.5", "tap-tile 6 0 2", "wait-still 30", "wait 4"});
    const Json spinner = find(s.probe()["moveables"], "Spinner");
    EXPECT_EQ(spinner["position"], 1);
    EXPECT_FALSE(spinner["moving"]);
    const Json green = s.character(1);
    EXPECT_EQ(green["tile"], "arm");
    EXPECT_EQ(green["tilePosition"], Json::array({6.0, 0.0, 4.0}));
    // The arm's only neighbour now is the tile it turned to.
    s.run({"tap-character 1", "wait 0.5", "tap-tile 5 0 4", "wait-still 20"});
    EXPECT_EQ(s.character(1)["tile"], "spOut");
}

}  // namespace sl::test
