// The multi-button event of the mechanisms level, driven by taps and read through the state
// probe: it fires once, when all its pads are pressed together, locks them, clears the stage's
// undo history and then performs its actions after their waits.
#include <gtest/gtest.h>

#include "support/Sandbox.h"

namespace sl::test {

namespace {
using Json = nlohmann::ordered_json;

Json named(const Json& list, const std::string& name) {
    for (const Json& m : list)
        if (m["name"] == name) return m;
    ADD_FAILURE() << "nothing named " << name;
    return Json();
}
}  // namespace

TEST(EventScene, FiresOnceWhenAllItsPadsArePressedAndLocksThem) {
    Sandbox s("Mechanisms");
    auto probe = [&] {
        s.run({"state"});
        return s.lastEvent("state");
    };
    s.run({"tap-character 1", "wait 0.5", "tap-tile 2 0 2", "wait-still 20", "wait 0.5"});
    EXPECT_EQ(named(probe()["buttons"], "EventGreen")["state"], "active");
    EXPECT_EQ(named(probe()["events"], "Event")["triggered"], false);
    s.run({"tap-character 3", "wait 0.5", "tap-tile 3 0 2", "wait-still 20"});
    Json now = probe();
    EXPECT_EQ(named(now["events"], "Event")["triggered"], true);
    EXPECT_EQ(named(now["events"], "Event")["performed"], 0);
    // Its actions come after their waits.
    s.run({"wait 1.1"});
    EXPECT_EQ(named(probe()["events"], "Event")["performed"], 1);
    EXPECT_EQ(named(probe()["switches"], "EventWorks")["objects"], Json::array());
    s.run({"wait 0.5"});
    EXPECT_EQ(named(probe()["events"], "Event")["performed"], 2);
    EXPECT_EQ(named(probe()["switches"], "EventWorks")["objects"], Json::array({"EventLamp"}));
    // There is no way back past the event: the undo control is greyed out and does nothing.
    EXPECT_EQ(probe()["interface"]["undo"], false);
    s.run({"tap-object PocketButton", "wait 0.3", "tap-object UndoButton", "wait 0.5",
           "wait-still 20", "tap-object PocketButton", "wait 0.3"});
    EXPECT_EQ(probe()["characters"][2]["tile"], "evOrange");
    // Leaving a fired event's pad leaves it pressed.
    s.run({"tap-character 1", "wait 0.5", "tap-tile 1 0 2", "wait-still 20", "wait 0.5"});
    now = probe();
    EXPECT_EQ(named(now["buttons"], "EventGreen")["state"], "active");
    EXPECT_EQ(named(now["events"], "Event")["performed"], 2);
}

}  // namespace sl::test
