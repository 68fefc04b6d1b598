/*
 * Drives the game manager through level completion, restarts, the way back to the menu, checkpoint
 * reports and pausing, and checks the traces each leaves. A test builds a fresh ProgressWorld,
 * usually places the manager with playing, calls it, and then reads level state in memory, the
 * save file, the analytics events, the songs or the scenes loaded. The manager counts worlds and
 * levels from 1 while the lists count from 0, so world 1 level 3 is WorldList[0].LevelList[2].
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ProgressWorld.h"
#include "platform/Analytics.h"
#include "platform/Files.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "platform/storage/NrbfReader.h"

namespace sl::test {
namespace {

// A function that returns a value cannot use ASSERT, so a failed read is recorded and the test
// goes on with whatever d holds. When later checks of the save fail too, look at this one first.
SavedData savedFile(ProgressWorld& p) {
    std::string bytes, error;
    SavedData d;
    EXPECT_TRUE(files::readFile(p.savePath(), bytes));
    EXPECT_TRUE(readSaveFile(bytes, d, error)) << error;
    return d;
}

// The value kinds of an event's values, in order: "int", "bool" or "real" after each key.
std::string shape(const nlohmann::ordered_json& values) {
    // ordered_json keeps insertion order, so comparing this text checks the order of the keys as
    // well as their kinds. An empty object gives an empty text.
    std::string out;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const char* type = it->is_boolean()          ? "bool"
                           : it->is_number_integer() ? "int"
                           : it->is_number_float()   ? "real"
                                                     : "other";
        out += (out.empty() ? "" : " ") + it.key() + ":" + type;
    }
    return out;
}

ProgressWorld& playing(ProgressWorld& p, int world, int level) {
    // The fields are set directly and no scene is loaded here, so these calls add nothing to
    // scenesLoaded. Checkpoint 2 is nonzero so that a reset to 0 can be seen.
    p.game->loadedWorld = world;
    p.game->loadedLevel = level;
    p.game->CurrentCheckpoint = 2;
    return p;
}

TEST(GameManager, CompletingAMiddleLevelOpensTheNextAndSaves) {
    ProgressWorld p;
    playing(p, 1, 3);
    p.levels->WorldList[0].LevelList[2].checkpointReached = 2;
    p.audio->StartSong("event:/Music/World1_4", 0, 0);
    p.game->LevelComplete();

    EXPECT_TRUE(p.playersStopped());
    const auto a = p.analytics();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]["name"], "levelComplete");
    EXPECT_EQ(a[0]["values"]["world"], 1);
    // The event names the level just finished, although loadedLevel is already 4 when the call
    // returns, so the report must take its numbers before the manager moves on.
    EXPECT_EQ(a[0]["values"]["level"], 3);
    const auto& level3 = p.levels->WorldList[0].LevelList[2];
    EXPECT_TRUE(level3.complete);
    EXPECT_EQ(level3.checkpointReached, 0);
    EXPECT_EQ(p.game->CurrentCheckpoint, 0);
    EXPECT_EQ(p.game->loadedLevel, 4);
    EXPECT_EQ(p.levels->LastLevelOpened(), 4);
    const SavedData d = savedFile(p);
    // Read from disk, this shows that the save was written after the level was marked and the last
    // opened level moved to 4.
    EXPECT_TRUE(d.WorldList[0]->LevelList[2]->complete);
    EXPECT_EQ(d.LastLevelOpened, 4);
    EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"Level1_4"}));
    EXPECT_EQ(p.audio->SongsPlaying().size(), 1u);  // the next level keeps the music going
}

TEST(GameManager, TheLastLevelOfWorldOneEndsInTheOutro) {
    // Both starting values are tried because the finale leaves the complete flag as it finds it,
    // and one value alone could not tell leaving it from setting it.
    for (bool wasComplete : {false, true}) {
        SCOPED_TRACE(wasComplete);
        ProgressWorld p;
        playing(p, 1, 12);
        p.levels->WorldList[0].LevelList[11].complete = wasComplete;
        p.levels->WorldList[0].LevelList[11].checkpointReached = 3;
        p.audio->StartSong("event:/Music/World1_4", 0, 0);
        p.game->LevelComplete();

        EXPECT_EQ(p.levels->WorldList[0].LevelList[11].complete, wasComplete);
        EXPECT_EQ(p.levels->WorldList[0].LevelList[11].checkpointReached, 0);
        EXPECT_EQ(p.game->loadedLevel, 12);
        const SavedData d = savedFile(p);
        EXPECT_EQ(d.LastWorldOpened, 1);
        EXPECT_EQ(d.LastLevelOpened, 12);
        EXPECT_EQ(d.WorldList[0]->LevelList[11]->checkpointReached, 0);
        EXPECT_TRUE(p.audio->SongsPlaying().empty());
        EXPECT_TRUE(p.playersStopped());
        const auto a = p.analytics();
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0]["name"], "levelComplete");
        EXPECT_EQ(a[1]["name"], "gameComplete");
        EXPECT_TRUE(a[1]["values"].empty());
        EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"Outro"}));
    }
}

TEST(GameManager, TheLastLevelOfAnotherWorldEndsInGold) {
    ProgressWorld p;
    // Level 5 is the last of world 2 in the fixture. The end of world 1 adds a gameComplete event;
    // this one must not, so a single event is expected.
    playing(p, 2, 5);
    p.audio->StartSong("event:/Music/World1_4", 0, 0);
    p.game->LevelComplete();
    const auto a = p.analytics();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]["name"], "levelComplete");
    EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"Gold"}));
    EXPECT_EQ(savedFile(p).LastWorldOpened, 2);
    EXPECT_TRUE(p.audio->SongsPlaying().empty());
}

// Keeps what the audio system reports, to tell a fading stop from an immediate one.
class AudioNotes : public AudioOutput {
public:
    explicit AudioNotes(std::vector<NullAudioOutput::Note>& notes) : notes_(notes) {}
    std::string name() const override { return "notes"; }
    void advance(Mixer&, double) override {}
    void observe(const AudioNote& note) override {
        notes_.push_back(
            {note.kind, note.id, std::string(note.path), std::string(note.name), note.value});
    }

private:
    std::vector<NullAudioOutput::Note>& notes_;
};

TEST(GameManager, TheSongFadesOutAfterTheLastLevelOfAWorld) {
    for (int world : {1, 2}) {
        SCOPED_TRACE(world);
        ProgressWorld p;
        std::vector<NullAudioOutput::Note> notes;
        // Set before the song starts, so that its stop is recorded.
        p.world().system<AudioSystem>().setOutput(std::make_unique<AudioNotes>(notes));
        playing(p, world, world == 1 ? 12 : 5);
        p.audio->StartSong("event:/Music/World1_4", 0, 0);
        p.game->LevelComplete();
        size_t stops = 0;
        for (const NullAudioOutput::Note& n : notes)
            if (n.kind == AudioNote::Kind::Stopped && n.path == "event:/Music/World1_4") {
                // Counting guards against a loop that matches nothing, in which the name check
                // would pass without ever running.
                ++stops;
                EXPECT_EQ(n.name, "fade");
            }
        EXPECT_EQ(stops, 1u);
    }
}

TEST(GameManager, AWorldEndsAtItsMaxLevel) {
    // World 2 has five levels but play stops at level 3: finishing level 2 opens Level2_3,
    // finishing level 3 leads to Gold although levels 4 and 5 exist.
    auto worlds = catalogue({12, 5});
    worlds[1].setIncludeAllLevels(false);
    worlds[1].setMaxLevel(3);
    {
        // The block ends this world before the next one is built, because GameManager::Instance is
        // shared by the whole process.
        ProgressWorld p(worlds);
        playing(p, 2, 2);
        p.game->LevelComplete();
        EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"Level2_3"}));
    }
    ProgressWorld p(worlds);
    playing(p, 2, 3);
    p.game->LevelComplete();
    EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"Gold"}));
    EXPECT_EQ(p.game->loadedLevel, 3);
    EXPECT_EQ(savedFile(p).WorldList[1]->LevelList.size(), 5u);
}

TEST(GameManager, LevelCompleteReportsThreeCollectableFlags) {
    const struct {
        // The event carries three flags whatever the list's length. Missing ones read false, as in
        // {true, true} giving true, true, false; a fourth is dropped, as in {false, true, true,
        // true} giving false, true, true.
        std::vector<bool> flags;
        bool c1, c2, c3;
    } cases[] = {
        {{true, true}, true, true, false},
        {{}, false, false, false},
        {{false, true, true, true}, false, true, true},
    };
    for (const auto& c : cases) {
        ProgressWorld p;
        playing(p, 1, 3);
        p.levels->WorldList[0].LevelList[2].collectablesFound = c.flags;
        p.game->LevelComplete();
        const auto v = p.analytics().at(0)["values"];
        EXPECT_EQ(shape(v),
                  "world:int level:int collectable 1:bool collectable 2:bool collectable 3:bool");
        EXPECT_EQ(v["collectable 1"], c.c1);
        EXPECT_EQ(v["collectable 2"], c.c2);
        EXPECT_EQ(v["collectable 3"], c.c3);
    }
}

TEST(GameManager, RestartFromTheStartOrFromTheCheckpoint) {
    ProgressWorld p;
    // This load also counts in scenesLoaded, hence three entries at the end: this one and one per
    // restart.
    ASSERT_EQ(p.world().scenes().loadNow("Level1_3"), "");
    playing(p, 1, 3);
    p.game->RestartLevel(true);
    EXPECT_EQ(p.game->CurrentCheckpoint, 1);
    EXPECT_EQ(p.game->TimesRestarted(), 0);
    EXPECT_TRUE(p.playersStopped());
    // The first restart already stopped the players; without arming them again, the second check
    // would prove nothing.
    p.armPlayers();
    p.game->CurrentCheckpoint = 3;
    p.game->RestartLevel(false);
    EXPECT_EQ(p.game->CurrentCheckpoint, 3);
    EXPECT_EQ(p.game->TimesRestarted(), 1);
    EXPECT_TRUE(p.playersStopped());
    EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"Level1_3", "Level1_3", "Level1_3"}));
    EXPECT_FALSE(files::exists(p.savePath()));
}

TEST(GameManager, ReturningToTheMenuRemembersTheLevelInMemoryOnly) {
    ProgressWorld p;
    playing(p, 2, 3);
    p.game->CurrentCheckpoint = 2;
    p.game->LoadMainMenu();
    EXPECT_TRUE(p.playersStopped());
    EXPECT_EQ(p.levels->LastWorldOpened(), 2);
    EXPECT_EQ(p.levels->LastLevelOpened(), 3);
    EXPECT_EQ(p.levels->WorldList[1].LevelList[2].checkpointReached, 2);
    EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"LevelManager"}));
    EXPECT_FALSE(files::exists(p.savePath()));
    EXPECT_TRUE(p.analytics().empty());
}

TEST(GameManager, ASecondCallWhileTheSceneChangeIsPendingIsIgnored) {
    ProgressWorld p;
    playing(p, 1, 3);
    p.inFrame([&] {
        p.game->LevelComplete();
        p.game->LevelComplete();
        p.game->RestartLevel(false);
        p.game->LoadMainMenu();
    });
    EXPECT_EQ(p.game->loadedLevel, 4);
    // After the first call loadedLevel is 4, so a second one let through would mark level 4
    // complete without it being played.
    EXPECT_FALSE(p.levels->WorldList[0].LevelList[3].complete);
    EXPECT_EQ(p.game->TimesRestarted(), 0);
    EXPECT_EQ(p.analytics().size(), 1u);
    EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"Level1_4"}));
    // Once the new scene runs, the next completion goes ahead.
    p.inFrame([&] { p.game->LevelComplete(); });
    // The block is lifted with the scene change, not kept for good: level 4 completes and the
    // number moves to 5.
    EXPECT_EQ(p.game->loadedLevel, 5);
}

TEST(GameManager, ANextLevelWithoutASceneEndsInTheMenuAndCompletesNothingMore) {
    ProgressWorld p;
    playing(p, 1, 4);  // the fixture has no scene for level 5
    p.inFrame([&] {
        p.game->LevelComplete();
        p.game->LevelComplete();
    });
    EXPECT_TRUE(p.levels->WorldList[0].LevelList[3].complete);
    EXPECT_FALSE(p.levels->WorldList[0].LevelList[4].complete);
    EXPECT_EQ(p.game->loadedLevel, 5);
    EXPECT_EQ(p.analytics().size(), 1u);
    EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"LevelManager"}));
    EXPECT_NE(p.tw.logText().find("Level1_5"), std::string::npos);
}

TEST(GameManager, CheckpointReportCarriesTheCountersInOrder) {
    ProgressWorld p;
    playing(p, 2, 4);
    p.game->setGameState(GameManager::GameStates::InGame);
    // 30 steps give 0.5 below, so one step is a sixtieth of a second.
    p.tw.step(30);
    p.game->setTimesRestarted(2);
    p.game->CurrentCheckpoint = 1;
    p.game->PushCheckpointCompleteData();
    const auto a = p.analytics();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]["name"], "checkpointComplete");
    const auto& v = a[0]["values"];
    EXPECT_EQ(shape(v),
              "world:int level:int checkpoint:int timeToComplete:real timesRestarted:int");
    EXPECT_EQ(v["world"], 2);
    EXPECT_EQ(v["level"], 4);
    EXPECT_EQ(v["checkpoint"], 1);
    EXPECT_NEAR(v["timeToComplete"].get<double>(), 0.5, 1e-4);
    EXPECT_EQ(v["timesRestarted"], 2);
}

TEST(GameManager, AnalyticsEventsAreAppendedToTheDataFolder) {
    ProgressWorld p;
    playing(p, 1, 12);
    p.game->PushCheckpointCompleteData();
    p.game->LevelComplete();
    std::string text;
    ASSERT_TRUE(files::readFile(p.tw.tempDir() + "/data/" + Analytics::fileName, text));
    std::istringstream lines(text);
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::ordered_json::parse(line);
        // A time of zero must be written as 0.0, or it would come back as int. An event without
        // values leaves a trailing space, as in the last expected entry.
        seen.push_back(j["name"].get<std::string>() + " " + shape(j["values"]));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "checkpointComplete world:int level:int checkpoint:int "
                        "timeToComplete:real timesRestarted:int",
                        "levelComplete world:int level:int collectable 1:bool collectable 2:bool "
                        "collectable 3:bool",
                        "gameComplete "}));
}

TEST(GameManager, TimeToSolveRunsOnlyInGameAndUnpaused) {
    ProgressWorld p;
    p.tw.step(6);
    EXPECT_EQ(p.game->TimeToSolve(), 0.0f);  // the menu does not count
    p.game->setGameState(GameManager::GameStates::InGame);
    p.tw.step(6);
    EXPECT_NEAR(p.game->TimeToSolve(), 0.1f, 1e-4);
    p.game->setPause(true);
    EXPECT_EQ(p.world().time().timeScale, 0.0f);
    EXPECT_TRUE(p.game->Pause());
    EXPECT_TRUE(p.audioPaused());
    // While paused these six steps must add nothing; otherwise about 0.2 would be read.
    p.tw.step(6);
    EXPECT_NEAR(p.game->TimeToSolve(), 0.1f, 1e-4);
    p.game->setPause(false);
    EXPECT_EQ(p.world().time().timeScale, 1.0f);
    EXPECT_FALSE(p.audioPaused());
    // Setting 5 leaves the clock at 0.1, while setting 0 resets it.
    p.game->setTimeToSolve(5);
    EXPECT_NEAR(p.game->TimeToSolve(), 0.1f, 1e-4);
    p.game->setTimeToSolve(0);
    EXPECT_EQ(p.game->TimeToSolve(), 0.0f);
}

TEST(GameManager, ASecondManagerDestroysItselfAndTheFirstKeepsItsValues) {
    ProgressWorld p;
    playing(p, 2, 3);
    EXPECT_EQ(p.world().time().targetFrameRate, 60);
    GameObject& other = p.world().createObject("Other");
    // These references turn empty when their target is destroyed, so they can be tested after the
    // step, where plain pointers would dangle.
    const Ref<GameObject> otherRef = &other;
    const Ref<GameManager> second = &other.addComponent<GameManager>();
    // The second manager removes itself, and its object with it, by the end of this step.
    p.tw.step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(GameManager::Instance.get(), p.game);
    EXPECT_EQ(p.game->loadedWorld, 2);
    EXPECT_EQ(p.game->loadedLevel, 3);
}

TEST(GameManager, TotalLevelCountsTheWorldsBefore) {
    auto worlds = catalogue({12, 5, 4});
    worlds[1].setIncludeAllLevels(false);
    worlds[1].setMaxLevel(2);
    ProgressWorld p(worlds);
    playing(p, 2, 3);
    // The 12 levels of world 1 plus level 3 make 15. The limit of world 2 is not applied to the
    // level being played.
    EXPECT_EQ(p.game->loadedTotalLevel(), 15);
    playing(p, 3, 1);
    // World 2 now counts with its limit of 2, not its five levels: 12 + 2 + 1 = 15.
    EXPECT_EQ(p.game->loadedTotalLevel(), 15);
    playing(p, 1, 7);
    EXPECT_EQ(p.game->loadedTotalLevel(), 7);
}

}  // namespace
}  // namespace sl::test
