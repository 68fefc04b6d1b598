// The mechanisms level entered past its mechanisms' stage: within the first half second every
// lever, event and laser bridge of that stage stands in its end state, switched at once and
// without a sound; the history of the stage being played is kept.
#include "MechanismsLevel.h"

namespace sl::test {

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

TEST(SetUpScene, AStageCountedCompleteAtSetUpEndsItsMechanismsSilentlyAtOnce) {
    MechanismsLevel s(2, false, false);
    s.run({"frames 29"});
    Json p = s.probe();
    EXPECT_EQ(p["checkpoint"], 2);
    EXPECT_EQ(s.of("checkpoints", "Runes")["state"], "complete");
    EXPECT_EQ(s.of("levers", "pull")["pulled"], true);
    const Json works = s.of("switches", "LeverWorks");
    EXPECT_EQ(works["objects"], Json::array({"Lamp"}));
    EXPECT_EQ(works["links"], Json::array({"gFoot", "gTop"}));
    EXPECT_EQ(works["animated"], Json::array({"Gate"}));
    const Json event = s.of("events", "Event");
    EXPECT_EQ(event["triggered"], true);
    EXPECT_EQ(event["performed"], 2);
    EXPECT_EQ(s.of("switches", "EventWorks")["objects"], Json::array({"EventLamp"}));
    const Json beam = s.of("lasers", "beam");
    EXPECT_EQ(beam["open"], false);
    EXPECT_EQ(beam["sparks"], 5.0);
    for (const char* pad : {"SlidePad", "SpinPad"})
        EXPECT_EQ(s.of("buttons", pad)["state"], "inactive") << pad;
    // Nothing of it is heard, then or later.
    s.run({"wait 3", "wait-still 20"});
    for (const char* sound : {"event:/SFX/InGame/Lever", "event:/SFX/InGame/Prop Motion",
                              "event:/SFX/InGame/Laser Close"})
        EXPECT_EQ(s.played(sound), 0u) << sound;
    // The event fired during set-up left the new stage's history alone: a move is undone.
    const std::string start = s.tileOf(3);
    s.send(3, "tap-tile 8 0 1");
    ASSERT_EQ(s.tileOf(3), "w8");
    s.undo();
    EXPECT_EQ(s.tileOf(3), start);
}

}  // namespace sl::test
