/*
 * Checks that invoke finds a registered method by its name and calls it from a later step: a 0.1
 * second delay is still pending after five steps and done after the sixth.
 */
#include <gtest/gtest.h>

#include "Recorders.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

TEST(Invoke, CallsARegisteredMethodByNameAfterTheDelay) {
    TestWorld tw("", registerRecorders);
    auto& r = tw->createObject("o").addComponent<Recorder>();
    r.label = "r";
    r.logFrames = false;
    tw.step();
    r.invoke("Ping", 0.1f);
    tw.step(5);
    EXPECT_EQ(tw.logText().find("r:ping"), std::string::npos);
    tw.step();
    EXPECT_NE(tw.logText().find("r:ping"), std::string::npos);
}

TEST(Invoke, DestroyedTargetIsNotCalled) {
    TestWorld tw("", registerRecorders);
    auto& r = tw->createObject("o").addComponent<Recorder>();
    r.label = "r";
    r.invoke("Ping", 0.05f);
    // The call is still pending when its target goes, and must lapse silently.
    tw->destroy(r.gameObject());
    tw.step(10);
    EXPECT_EQ(tw.logText().find("r:ping"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
