/*
 * Tests coroutine sequences that a component starts and the world's scheduler resumes as frames
 * are stepped. Runner supplies small sequences that note their progress in a trace or a counter,
 * and the fixture puts one Runner into a fresh world. Tests start a sequence, step frames, then
 * compare the notes with the expected frame numbers. The rest covers the ways a sequence ends
 * early: disabling, deactivating or destroying its owner, stopping it by handle, or losing a
 * second object it was bound to.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

class Runner : public Component {
public:
    // Written by the sequences in the order they run. Entries with a frame number show exactly
    // when a wait ended.
    std::vector<std::string> trace;
    Sequence waits(double seconds) {
        trace.push_back("start");
        co_await waitSeconds(seconds);
        trace.push_back("after " + std::to_string(world().time().frameCount));
    }
    Sequence unscaled(double seconds) {
        co_await waitUnscaled(seconds);
        trace.push_back("unscaled " + std::to_string(world().time().frameCount));
    }
    Sequence inner() {
        trace.push_back("inner");
        co_await nextFrame();
        trace.push_back("inner done");
    }
    // Awaiting another sequence suspends this one until that one has returned, with no extra frame
    // in between.
    Sequence outer() {
        trace.push_back("outer");
        co_await inner();
        trace.push_back("outer done");
    }
    Sequence forever() {
        for (;;) {
            trace.push_back("tick");
            co_await nextFrame();
        }
    }
    // Writes through the pointer on every frame, so the int has to outlive the sequence.
    Sequence counting(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await nextFrame();
        }
    }
    Sequence untilFlag(const bool* flag) {
        // The lambda keeps the pointer, not the value, so a later change of the flag is seen and
        // the flag must outlive the wait.
        co_await waitUntil([flag] { return *flag; });
        trace.push_back("flag");
    }
};

struct Fixture : ::testing::Test {
    TestWorld tw;
    Runner* r = nullptr;
    void SetUp() override {
        r = &tw->createObject("r").addComponent<Runner>();
        // One frame passes before each test, so sequences start during frame 1. The frame numbers
        // expected below build on that.
        tw.step();
    }
};

// "start" is there before any step, because startSequence runs the body up to its first wait. The
// wait of 0.1 s then takes frames 2 to 7, and the trace ends with "after 7".
TEST_F(Fixture, FirstPartRunsAtOnceAndWaitCountsFromNextFrame) {
    r->startSequence(r->waits(0.1));
    ASSERT_EQ(r->trace, std::vector<std::string>{"start"});
    tw.step(5);
    EXPECT_EQ(r->trace.size(), 1u);
    tw.step();  // six frames of 1/60 s make 0.1 s
    EXPECT_EQ(r->trace.back(), "after 7");
}

// 0.05 s is three frames, so the unscaled wait ends on frame 4. The scaled one gains nothing
// during the ten frozen frames, which end at frame 11, and needs three more, ending on frame 14.
TEST_F(Fixture, GameSecondsFreezeAtTimeScaleZeroButUnscaledDoNot) {
    tw->time().timeScale = 0;
    r->startSequence(r->waits(0.05));
    r->startSequence(r->unscaled(0.05));
    tw.step(10);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"start", "unscaled 4"}));
    tw->time().timeScale = 1;
    tw.step(3);
    EXPECT_EQ(r->trace.back(), "after 14");
}

TEST_F(Fixture, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    r->startSequence(r->outer());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"outer", "inner"}));
    tw.step();
    EXPECT_EQ(r->trace, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

// Enabling the component again does not revive what disabling ended: the trace stops growing and
// the scheduler holds nothing.
TEST_F(Fixture, DisablingTheOwnerEndsItsSequences) {
    auto h = r->startSequence(r->forever());
    tw.step(2);
    EXPECT_TRUE(h.running());
    r->setEnabled(false);
    EXPECT_FALSE(h.running());
    const size_t ticks = r->trace.size();
    r->setEnabled(true);
    tw.step(3);
    EXPECT_EQ(r->trace.size(), ticks);
    EXPECT_EQ(tw->scheduler().count(), 0u);
}

TEST_F(Fixture, DeactivatingOrDestroyingTheObjectEndsSequences) {
    auto h = r->startSequence(r->forever());
    r->gameObject().setActive(false);
    EXPECT_FALSE(h.running());
    // The object is made active again so that the second sequence has a live owner to start on,
    // and destroying it is what ends that one.
    r->gameObject().setActive(true);
    auto h2 = r->startSequence(r->forever());
    tw->destroy(r->gameObject());
    EXPECT_FALSE(h2.running());
}

TEST_F(Fixture, StopEndsOneSequenceOnly) {
    auto a = r->startSequence(r->forever());
    auto b = r->startSequence(r->waits(1.0));
    r->stopSequence(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
}

TEST_F(Fixture, ABoundSequenceEndsWithItsSecondObjectWhileTheOwnersOthersGoOn) {
    // The first ending destroys only the bound component, the second its whole object; both must
    // end the sequence.
    const std::vector<void (*)(TestWorld&, Runner&)> endings = {
        [](TestWorld& w, Runner& c) { w->destroy(c); },
        [](TestWorld& w, Runner& c) { w->destroy(c.gameObject()); },
    };
    for (size_t i = 0; i < endings.size(); ++i) {
        SCOPED_TRACE(i);
        Runner& other = tw->createObject("other").addComponent<Runner>();
        int bound = 0, own = 0;
        // The second argument ties the sequence to another object besides its owner r. Each
        // counter reaches 3 from one tick at the start and two steps; after the ending bound stays
        // at 3 while own goes on to 6.
        auto h = r->startSequence(r->counting(&bound), other);
        auto mine = r->startSequence(r->counting(&own));
        tw.step(2);
        EXPECT_TRUE(h.running());
        EXPECT_EQ(bound, 3);
        endings[i](tw, other);
        EXPECT_FALSE(h.running());
        tw.step(3);
        EXPECT_EQ(bound, 3);
        EXPECT_EQ(own, 6);
        // own lives only for this pass of the loop, so the sequence that writes to it must be
        // stopped here.
        r->stopSequence(mine);
        tw.step();
        EXPECT_EQ(tw->scheduler().count(), 0u);
    }
}

TEST_F(Fixture, NothingStartsBoundToAnObjectAlreadyGone) {
    Runner& other = tw->createObject("other").addComponent<Runner>();
    tw->destroy(other);
    // The bound object is checked before the body runs, so the trace lacks even the first "tick".
    auto h = r->startSequence(r->forever(), other);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(r->trace.empty());
}

// The flag is already true at the start, yet nothing is noted until the next frame: waitUntil
// always suspends once before its first check.
TEST_F(Fixture, ConditionIsCheckedEachFrameFromTheNext) {
    bool flag = true;
    r->startSequence(r->untilFlag(&flag));
    EXPECT_TRUE(r->trace.empty());
    tw.step();
    EXPECT_EQ(r->trace, std::vector<std::string>{"flag"});
}

TEST_F(Fixture, NothingStartsOnADisabledComponent) {
    r->setEnabled(false);
    // Calling forever() only builds the sequence. Its body runs when startSequence accepts it,
    // which a disabled component does not.
    auto h = r->startSequence(r->forever());
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(r->trace.empty());
}

}  // namespace
}  // namespace sl::test
