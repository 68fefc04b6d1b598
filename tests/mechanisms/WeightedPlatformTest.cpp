// A pair of weighted platforms balances by the number of characters on each.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "mechanisms/MoveableWeightedPlatform.h"
#include "platform/GameObject.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {
struct Pair {
    TestWorld tw;
    MoveableWeightedPlatform* a = nullptr;
    MoveableWeightedPlatform* b = nullptr;

    Pair() {
        a = &make("A", 0);
        b = &make("B", 3);
        a->weightedPlatformPartner = b;
        b->weightedPlatformPartner = a;
        a->gameObject().setActive(true);
        b->gameObject().setActive(true);
        tw.step();
    }
    MoveableWeightedPlatform& make(const char* name, float x) {
        GameObject& root = tw->createObject(name);
        root.setActive(false);
        GameObject& platform = tw->createObject("Platform", &root.transform());
        MoveableWeightedPlatform& m = root.addComponent<MoveableWeightedPlatform>();
        m.moveableType = Moveable::MoveableTypes::WeightedPlatform;
        m.platform = &platform.transform();
        m.startingPosition = 1;
        for (float y : {1.0f, 0.0f, -1.0f}) {
            GameObject& t = tw->createObject("Target", &root.transform());
            t.transform().setPosition({x, y, 0});
            m.myTargets.emplace_back(&t.addComponent<MoveableTarget>());
        }
        return m;
    }
    void settle() {
        for (int i = 0; i < 600 && (a->Moving() || b->Moving()); ++i)
            tw.step();
    }
};
}  // namespace

TEST(WeightedPlatform, APairMovesByTheDifferenceOfWeights) {
    Pair p;
    struct Step {
        MoveableWeightedPlatform* on;
        int player;
        bool add;
        int a, b;  // positions reached
    };
    const Step steps[] = {
        {p.a, 1, true, 2, 0},   // one on A: A sinks, B rises
        {p.b, 2, true, 1, 1},   // one on each: both meet in the middle
        {p.a, 1, false, 0, 2},  // only B loaded
        {p.b, 2, false, 1, 1},  // nobody: both go home
    };
    for (const Step& s : steps) {
        if (s.add)
            s.on->AddPlayer(s.player, false);
        else
            s.on->RemovePlayer(s.player, false);
        // A weighted step always starts as a reversal: blockers at once, half a second more.
        EXPECT_NEAR(p.a->lerpTime,
                    std::abs(p.a->targetMoveablePosition - p.a->currentMoveablePosition) + 0.5f,
                    1e-3f);
        p.settle();
        EXPECT_EQ(p.a->currentMoveablePosition, s.a);
        EXPECT_EQ(p.b->currentMoveablePosition, s.b);
        EXPECT_NEAR(p.a->platform->position().y, 1.0f - static_cast<float>(s.a), 1e-4f);
        EXPECT_NEAR(p.b->platform->position().y, 1.0f - static_cast<float>(s.b), 1e-4f);
    }
}

TEST(WeightedPlatform, WithoutAPartnerItOnlyComplains) {
    Pair p;
    p.a->weightedPlatformPartner = nullptr;
    p.a->AddPlayer(1, false);
    EXPECT_FALSE(p.a->Moving());
    EXPECT_NE(p.tw.logText().find("Missing weighted platform partner!"), std::string::npos);
}

}  // namespace sl::test
