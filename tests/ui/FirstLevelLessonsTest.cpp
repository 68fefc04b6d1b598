// The first level's lessons and its message queue, played by taps and keys as a player would
// and read back through the state probe.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Time.h"
#include "platform/World.h"
#include "support/Sandbox.h"

namespace sl::test {
namespace {

using Json = nlohmann::ordered_json;

Json probe(Sandbox& s, std::vector<std::string> lines = {}) {
    lines.push_back("state");
    s.run(lines);
    return s.lastEvent("state");
}

// Steps a tenth of a second at a time until `name` is the message on screen; the probe then.
Json waitForMessage(Sandbox& s, const std::string& name, double limit = 15) {
    for (double waited = 0; waited < limit; waited += 0.1) {
        const Json p = probe(s, {"wait 0.1"});
        if (p["interface"]["message"] == name) return p;
    }
    ADD_FAILURE() << name << " did not show within " << limit
                  << " s: " << s.lastEvent("state")["interface"].dump();
    return probe(s);
}

Json names(std::initializer_list<const char*> list) {
    Json out = Json::array();
    for (const char* n : list)
        out.push_back(n);
    return out;
}

TEST(FirstLevelLessons, TheFriendsSpeakInTurnWithTypingThenTheLessonAsksForFern) {
    Sandbox s("Level1_1", 1);
    Json p = probe(s);
    const Json& ui = p["interface"];
    EXPECT_EQ(ui["message"], "Hello");
    EXPECT_EQ(ui["queue"], names({"Hello", "Light", "Onward", "PickFern", "WalkThere"}));
    EXPECT_EQ(ui["speaker"], "Fern");
    EXPECT_EQ(ui["bubble"], "Player1");
    // Half-way through: 25 characters a second after a 0.3 s pause.
    EXPECT_EQ(ui["typing"], true);
    const int length = 37;  // "Where are we? Everything is so quiet."
    EXPECT_GT(ui["shown"].get<int>(), 5);
    EXPECT_LT(ui["shown"].get<int>(), length);
    // While they speak nobody may be selected or sent.
    EXPECT_EQ(ui["canMove"], false);
    EXPECT_EQ(ui["canSwitch"], Json::array());
    p = probe(s, {"tap-character 3", "wait 0.3", "tap-tile 1 0 2", "wait 1"});
    EXPECT_EQ(p["selected"], 2);
    EXPECT_EQ(p["characters"][1]["tile"], "s2");
    EXPECT_EQ(p["interface"]["shown"], length);
    EXPECT_EQ(p["interface"]["typing"], false);

    // Each speech closes itself after its reading time (0.15 s a character, 0.3 s more) and
    // its half-second dismiss delay; the next follows without closing the popup.
    // The lesson queued them on the level's first frame.
    p = waitForMessage(s, "Light");
    EXPECT_NEAR(s.world().time().time, length * 0.15 + 0.3 + 0.5, 0.2);
    EXPECT_EQ(p["interface"]["speaker"], "Brook");
    EXPECT_EQ(p["interface"]["bubble"], "Player2");  // a new speaker, a new bubble
    p = waitForMessage(s, "Onward");
    EXPECT_EQ(p["interface"]["speaker"], "Ember");
    EXPECT_EQ(p["interface"]["bubble"], "Player3");

    // The tutorial overlay with its marker over Fern; only Fern may be chosen, nobody sent.
    p = waitForMessage(s, "PickFern");
    p = probe(s, {"wait 0.3"});
    EXPECT_EQ(p["interface"]["messageType"], "Tutorial");
    EXPECT_EQ(p["interface"]["overlays"], names({"PickFernOverlay"}));
    EXPECT_EQ(p["interface"]["hints"], names({"Player1"}));
    EXPECT_EQ(p["interface"]["bubble"], nullptr);
    EXPECT_EQ(p["interface"]["canSwitch"], Json::array({1}));
    p = probe(s, {"tap-character 3", "wait 0.3", "key enter", "wait 0.3"});
    EXPECT_EQ(p["selected"], 2);
    EXPECT_EQ(p["interface"]["message"], "PickFern");  // a tutorial ignores skip
    p = probe(s, {"tap-character 1", "wait 0.3"});
    EXPECT_EQ(p["selected"], 1);

    // Choosing Fern closes it; the walking lesson follows and lets everyone move.
    p = waitForMessage(s, "WalkThere", 3);
    p = probe(s, {"wait 0.5"});
    EXPECT_EQ(p["interface"]["overlays"], names({"WalkThereOverlay"}));
    EXPECT_EQ(p["interface"]["canMove"], true);
    EXPECT_EQ(p["interface"]["canSwitch"], Json::array({1, 2, 3}));
    p = probe(s, {"tap-tile 0 0 3", "wait 1", "wait-still 20"});
    EXPECT_EQ(p["characters"][0]["tile"], "f0_3");
}

TEST(FirstLevelLessons, EnterCompletesTheTypingAndASecondEnterClosesTheSpeech) {
    Sandbox s("Level1_1", 1);
    Json p = probe(s, {"key enter", "frames 1"});
    EXPECT_EQ(p["interface"]["message"], "Hello");
    EXPECT_EQ(p["interface"]["typing"], false);
    EXPECT_EQ(p["interface"]["shown"], 37);
    // Closed after its half-second dismiss delay; the next speech starts typing.
    p = probe(s, {"key enter", "wait 0.6"});
    EXPECT_EQ(p["interface"]["message"], "Light");
    EXPECT_EQ(p["interface"]["typing"], true);
}

TEST(FirstLevelLessons, ResumedAtTheLedgeTheClimbLessonComesBackWhenEveryoneStepsOff) {
    Sandbox s("Level1_1", 2);
    // Resumed, not reached: no words about the stones, the first hint after 3 s. Everyone
    // stands against the wall already, so the climbing hint is queued behind it at once.
    Json p = probe(s);
    EXPECT_EQ(p["interface"]["queue"], names({"AgainstWall", "ClimbUp"}));
    EXPECT_EQ(p["interface"]["message"], nullptr);
    p = waitForMessage(s, "ClimbUp", 5);
    EXPECT_GT(s.world().time().time, 3.0);
    // A message holds every tap for a quarter of a second when it comes up.
    s.run({"wait 0.3"});
    // All three step back from the wall: the first hint comes back.
    for (const auto& [who, tile] : {std::pair{1, "0 0 3"}, {2, "1 0 3"}, {3, "2 0 3"}})
        s.run({"tap-character " + std::to_string(who), "wait 0.4", std::string("tap-tile ") + tile,
               "wait 0.5", "wait-still 20"});
    p = waitForMessage(s, "AgainstWall", 6);
    EXPECT_EQ(p["interface"]["overlays"], names({"AgainstWallOverlay"}));
    // Blue goes back to the wall, then green climbs over blue onto the ledge.
    s.run(
        {"wait 0.3", "tap-character 2", "wait 0.4", "tap-tile 1 0 4", "wait 0.5", "wait-still 20"});
    p = waitForMessage(s, "ClimbUp", 3);
    s.run({"wait 0.3"});
    p = probe(
        s, {"tap-character 1", "wait 0.4", "tap-tile 0 1 5", "wait 1", "wait-still 30", "wait 1"});
    EXPECT_EQ(p["characters"][0]["tile"], "u1");
    EXPECT_EQ(p["interface"]["message"], nullptr);
    EXPECT_EQ(p["interface"]["queue"], Json::array());
}

}  // namespace
}  // namespace sl::test
