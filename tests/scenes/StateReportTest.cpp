// Components report their own state to the state probe: one under its key alone, several under
// a shared key as a list, each in scene order.
#include <gtest/gtest.h>

#include "app/StateProbe.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/StateReport.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {

class OneDoor : public Component, public StateReport {
public:
    std::string_view stateKey() const override { return "door"; }
    void reportState(nlohmann::ordered_json& entry) const override { entry = {{"state", state}}; }
    std::string state = "Locked";
};

class Lift : public Component, public StateReport {
public:
    std::string_view stateKey() const override { return "lifts"; }
    void reportState(nlohmann::ordered_json& entry) const override {
        entry.push_back({{"name", gameObject().name()}, {"height", height}});
    }
    int height = 0;
};

}  // namespace

TEST(StateReport, ComponentsWriteTheirStateUnderTheirKey) {
    TestWorld tw;
    EXPECT_TRUE(stateProbe(tw.world())["door"].is_null());
    tw->createObject("Door").addComponent<OneDoor>().state = "Open";
    tw->createObject("LiftA").addComponent<Lift>().height = 1;
    tw->createObject("LiftB").addComponent<Lift>().height = 2;
    const auto probe = stateProbe(tw.world());
    EXPECT_EQ(probe["door"], nlohmann::ordered_json::parse(R"({"state": "Open"})"));
    EXPECT_EQ(probe["lifts"],
              nlohmann::ordered_json::parse(
                  R"([{"name": "LiftA", "height": 1}, {"name": "LiftB", "height": 2}])"));
}

}  // namespace sl::test
