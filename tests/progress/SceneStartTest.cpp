// What every scene's start does to the game's state: the reset component's pause and music,
// and the checkpoint counter brought into the level's checkpoints.
#include <gtest/gtest.h>

#include "ProgressWorld.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "platform/SceneManager.h"

namespace sl::test {
namespace {

using GameStates = GameManager::GameStates;

// Each case has its own world, and the three songs differ, so the one that plays shows which rule
// chose it.
TEST(SceneStart, TheResetClearsThePauseAndStartsTheLevelsOrTheScenesMusic) {
    const struct {
        const char* scene;
        GameStates state;
        const char* song;
        bool playersOn;
    } cases[] = {
        {"StartInGame", GameStates::InGame, "event:/Music/Level1_3", true},       // the level's own
        {"StartMainMenu", GameStates::MainMenu, "event:/Music/Level2_1", false},  // last opened
        {"StartOutro", GameStates::Outro, "event:/Music/Outro", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ProgressWorld p;
        // Worlds and levels count from 1 here but from 0 in the lists: world 1, level 3 is
        // WorldList[0].LevelList[2]. The last opened pair 2 and 1 likewise means
        // WorldList[1].LevelList[0].
        p.game->loadedWorld = 1;
        p.game->loadedLevel = 3;
        p.levels->WorldList[0].LevelList[2].music = "event:/Music/Level1_3";
        p.levels->WorldList[1].LevelList[0].music = "event:/Music/Level2_1";
        p.levels->setLastWorldOpened(2);
        p.levels->setLastLevelOpened(1);
        p.audio->OutroMusic = "event:/Music/Outro";
        // Paused before the load, so the cleared pause and the time scale of 1 are effects of the
        // scene's start.
        p.game->setPause(true);
        ASSERT_EQ(p.world().scenes().loadNow(c.scene), "");
        p.tw.step();
        EXPECT_FALSE(p.game->Pause());
        EXPECT_EQ(p.world().time().timeScale, 1.0f);
        EXPECT_EQ(p.game->GameState(), c.state);
        EXPECT_EQ(p.players->gameObject().activeSelf(), c.playersOn);
        // Exactly one song may play; the assertion also guards the index below.
        ASSERT_EQ(p.audio->SongsPlaying().size(), 1u);
        EXPECT_EQ(p.audio->SongsPlaying()[0].songName, c.song);
    }
}

// With two checkpoints the counter may run from 0 to 2, the count itself included. 3 is the first
// value that falls back to 0, as do negative ones.
TEST(SceneStart, ACheckpointCounterOutsideTheLevelStartsItFromTheBeginning) {
    const struct {
        int counter, expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {99, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        ProgressWorld p;
        p.game->CurrentCheckpoint = c.counter;
        GameObject& level = p.tw->createObject("Checkpoints");
        // The manager stays inactive while its list is filled, so that it meets both checkpoints
        // when it is switched on.
        level.setActive(false);
        CheckpointManager& manager = level.addComponent<CheckpointManager>();
        for (int i = 0; i < 2; ++i) {
            GameObject& o = p.tw->createObject("Checkpoint");
            o.setActive(false);
            manager.checkpoints.emplace_back(&o.addComponent<Checkpoint>());
        }
        // No frame is run after this: the counter must be right as soon as the activation returns.
        level.setActive(true);
        EXPECT_EQ(p.game->CurrentCheckpoint, c.expected);
    }
}

}  // namespace
}  // namespace sl::test
