// The runes of a reached checkpoint: their flight time, their characters held still while they
// fly, their pads closed behind them, and the one sound of each arrival.
#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "characters/Player.h"
#include "checkpoints/CheckpointRunes.h"
#include "checkpoints/Rune.h"
#include "input/PlayerManager.h"
#include "platform/World.h"
#include "support/Stages.h"

namespace sl::test {

TEST(Rune, FliesTwiceItsDistanceInSecondsCappedByTheCameraMoveAndHoldsItsCharacter) {
    Stages s;
    s.send(1, "r1");
    s.send(2, "r2");
    s.send(3, "r3");
    s.run({"wait 0.3"});
    CheckpointRunes* runes = nullptr;
    for (CheckpointRunes* c : s.world().findObjectsOfType<CheckpointRunes>())
        if (c->gameObject().name() == "Runes1") runes = c;
    ASSERT_TRUE(runes);
    // 2.6 up and 1.6 back from 1.1 over the pad: 2 x 2.19 s, capped at 1.2 x the 3 s move.
    for (const Ref<Rune>& r : runes->runes) {
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->moving);
        EXPECT_NEAR(r->LerpTime(), 3.6f, 1e-4f);
        EXPECT_FALSE(PlayerManager::Instance->player[static_cast<size_t>(r->player)]->canControl);
    }
    // Past 65 % of the flight every pad is closed; the third arrival completes the stage.
    s.run({"wait 2.9"});
    for (const char* pad : {"r1_pad", "r2_pad", "r3_pad"})
        EXPECT_EQ(s.buttonState(pad), "inactive") << pad;
    EXPECT_EQ(s.checkpointState("Runes1"), "active");
    s.run({"wait 1.3"});
    EXPECT_EQ(runes->MoveFinishedCount(), 3);
    EXPECT_EQ(s.checkpointState("Runes1"), "complete");
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(PlayerManager::Instance->player[static_cast<size_t>(n)]->canControl);
    // Each rune sounded its arrival once, and not again while it rests on its target.
    s.run({"wait 1"});
    size_t hits = 0;
    for (const auto& e : s.events("soundStarted"))
        if (e.value("path", "") == "event:/SFX/InGame/Rune Hit") ++hits;
    EXPECT_EQ(hits, 3u);
}

}  // namespace sl::test
