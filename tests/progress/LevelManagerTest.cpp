/*
 * Checks how the level manager loads, merges, writes and wipes progress. A test builds a
 * catalogue, may plant a save file with withFile before the manager reads it, then looks at
 * WorldList in memory or at the file through readBack. The catalogue decides which worlds, levels
 * and flags exist; the file supplies values for the entries both have, and the rest keep their
 * scene values. A file that cannot be read changes nothing and is set aside at the first save. The
 * last two tests check that one manager of each kind survives.
 */
#include <gtest/gtest.h>

#include "ProgressWorld.h"
#include "flow/LevelInfo.h"
#include "platform/Files.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

namespace sl::test {
namespace {

// A file of `worlds` worlds of `levels` levels: level l complete when odd, checkpoint l + 1,
// flags [true, true].
SavedData savedGraph(int worlds, int levels, int lastWorld = 2, int lastLevel = 3) {
    SavedData d;
    d.LastWorldOpened = lastWorld;
    d.LastLevelOpened = lastLevel;
    for (int w = 0; w < worlds; ++w) {
        // Worlds and levels are optional entries: emplace_back adds a null one and emplace fills
        // it, so a test can null it again with reset.
        SavedWorldData& world = d.WorldList.emplace_back().emplace();
        for (int l = 0; l < levels; ++l)
            world.LevelList.push_back(
                SavedLevelData{l % 2 == 1, l + 1, std::vector<bool>{true, true}});
    }
    return d;
}

// Writes the file before the catalogue is created, as an earlier run would have.
std::function<void(ProgressWorld&)> withFile(const std::string& bytes) {
    // The bytes are captured by copy, because the parameter is only a reference and the returned
    // function may run after its target is gone.
    return [bytes](ProgressWorld& p) {
        ASSERT_TRUE(files::makeDirectories(p.tw.tempDir() + "/data"));
        ASSERT_TRUE(files::writeAtomically(p.savePath(), bytes));
    };
}

SavedData readBack(const std::string& path) {
    std::string bytes, error;
    SavedData d;
    EXPECT_TRUE(files::readFile(path, bytes));
    EXPECT_TRUE(readSaveFile(bytes, d, error)) << error;
    return d;
}

TEST(LevelManager, FirstRunWithoutAFileKeepsTheSceneValues) {
    auto worlds = catalogue({3});
    worlds[0].LevelList[1].collectablesFound = {true, false, true};
    ProgressWorld p(worlds);
    EXPECT_NE(p.tw.logText().find("No saved data exists yet"), std::string::npos);
    EXPECT_EQ(p.levels->CollectablesFound(), 2);
    EXPECT_FALSE(files::exists(p.savePath()));
    EXPECT_EQ(p.levels->LastWorldOpened(), 1);
    EXPECT_EQ(p.levels->LastLevelOpened(), 1);
}

TEST(LevelManager, FileOfTwoWorldsOfTenMergesIntoTwelveAndFive) {
    auto worlds = catalogue({12, 5});
    worlds[0].LevelList[10].checkpointReached = 7;  // scene values of levels the file lacks
    worlds[0].LevelList[11].complete = true;
    ProgressWorld p(worlds, withFile(writeSaveFile(savedGraph(2, 10))));
    const auto& w1 = p.levels->WorldList[0].LevelList;
    const auto& w2 = p.levels->WorldList[1].LevelList;
    for (int l = 0; l < 10; ++l) {
        EXPECT_EQ(w1[l].complete, l % 2 == 1) << l;
        EXPECT_EQ(w1[l].checkpointReached, l + 1) << l;
        // The file has two flags and the scene three: the first two come from the file, the third
        // keeps its scene value.
        EXPECT_EQ(w1[l].collectablesFound, (std::vector<bool>{true, true, false})) << l;
    }
    // Levels 11 and 12 are not in the file, so they keep the scene values set above, complete or
    // not.
    EXPECT_EQ(w1[10].checkpointReached, 7);
    EXPECT_FALSE(w1[10].complete);
    EXPECT_TRUE(w1[11].complete);
    ASSERT_EQ(w2.size(), 5u);
    for (int l = 0; l < 5; ++l)
        EXPECT_EQ(w2[l].checkpointReached, l + 1);
    EXPECT_EQ(p.levels->LastWorldOpened(), 2);
    EXPECT_EQ(p.levels->LastLevelOpened(), 3);

    // Saved entries beyond the catalogue vanish at the next save; new levels are written.
    p.levels->SaveData();
    const SavedData again = readBack(p.savePath());
    ASSERT_EQ(again.WorldList.size(), 2u);
    EXPECT_EQ(again.WorldList[0]->LevelList.size(), 12u);
    EXPECT_EQ(again.WorldList[1]->LevelList.size(), 5u);
}

TEST(LevelManager, NullEntriesOfTheFileAreSkippedAndKeepTheSceneValues) {
    auto worlds = catalogue({2, 2});
    worlds[0].LevelList[0].checkpointReached = 5;
    worlds[1].LevelList[0].checkpointReached = 6;
    SavedData d = savedGraph(2, 2, 2, 2);
    // A null world hides all its levels; a null level hides just itself. World 1 thus keeps 5 and
    // 0, while in world 2 level 1 keeps 6 and level 2 takes 1 + 1 = 2 from the file.
    d.WorldList[0].reset();
    d.WorldList[1]->LevelList[0].reset();
    ProgressWorld p(worlds, withFile(writeSaveFile(d)));
    const auto& w1 = p.levels->WorldList[0].LevelList;
    const auto& w2 = p.levels->WorldList[1].LevelList;
    EXPECT_EQ(w1[0].checkpointReached, 5);
    EXPECT_EQ(w1[1].checkpointReached, 0);
    EXPECT_EQ(w2[0].checkpointReached, 6);
    EXPECT_EQ(w2[1].checkpointReached, 2);
    EXPECT_TRUE(w2[1].complete);
    EXPECT_EQ(p.levels->LastWorldOpened(), 2);
}

TEST(LevelManager, WorldsBeyondTheCatalogueAreIgnored) {
    ProgressWorld p(catalogue({2}), withFile(writeSaveFile(savedGraph(3, 2, 1, 2))));
    EXPECT_EQ(p.levels->WorldList.size(), 1u);
    EXPECT_EQ(p.levels->WorldList[0].LevelList[1].checkpointReached, 2);
    EXPECT_EQ(p.levels->LastLevelOpened(), 2);
}

TEST(LevelManager, CollectableFlagsMergeOverTheLengthsBothShare) {
    const struct {
        const char* name;
        std::optional<std::vector<bool>> saved;
        std::vector<bool> expected;  // scene flags start as {false, false, true}
    } cases[] = {
        {"two saved into three", std::vector<bool>{true, true}, {true, true, true}},
        {"four saved into three",
         std::vector<bool>{true, false, false, true},
         {true, false, false}},
        {"none saved", std::vector<bool>{}, {false, false, true}},
        {"null saved", std::nullopt, {false, false, true}},
    };
    // With four saved flags over three, {true, false, false} results: a saved false overwrites the
    // scene's true in third place, and the fourth flag is dropped. The list keeps the scene's
    // length. A null and an empty saved list both overwrite nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedData d;
        d.LastWorldOpened = d.LastLevelOpened = 1;
        d.WorldList.emplace_back().emplace().LevelList.push_back(SavedLevelData{true, 1, c.saved});
        auto worlds = catalogue({1});
        worlds[0].LevelList[0].collectablesFound = {false, false, true};
        ProgressWorld p(worlds, withFile(writeSaveFile(d)));
        EXPECT_EQ(p.levels->WorldList[0].LevelList[0].collectablesFound, c.expected);
    }
}

TEST(LevelManager, StaleLastOpenedNumbersAndNegativeCheckpointsAreNotTaken) {
    const struct {
        const char* name;
        // The two numbers stand or fall together. World 2 with level 6 is refused as a whole since
        // that world has five levels, and both fall back to 1 instead of keeping the valid world.
        int world, level;
        bool taken;
    } cases[] = {
        {"existing entry", 2, 5, true},
        {"world beyond the catalogue", 3, 1, false},
        {"level beyond its world", 2, 6, false},
        {"zero", 0, 0, false},
        {"negative", -1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedData d = savedGraph(2, 5, c.world, c.level);
        // A negative checkpoint loses to the scene's 4, whether the last opened pair is taken or
        // refused.
        d.WorldList[0]->LevelList[0]->checkpointReached = -1;
        auto worlds = catalogue({12, 5});
        worlds[0].LevelList[0].checkpointReached = 4;
        ProgressWorld p(worlds, withFile(writeSaveFile(d)));
        EXPECT_EQ(p.levels->LastWorldOpened(), c.taken ? c.world : 1);
        EXPECT_EQ(p.levels->LastLevelOpened(), c.taken ? c.level : 1);
        EXPECT_EQ(p.levels->WorldList[0].LevelList[0].checkpointReached, 4);
        // Whatever the file says, the pair must name an existing entry, or LastLevel would have
        // nothing to point to.
        EXPECT_NE(p.levels->LastLevel(), nullptr);
    }
}

TEST(LevelManager, SaveWritesEveryLevelEvenBeyondMaxLevel) {
    auto worlds = catalogue({5, 4});
    worlds[0].setIncludeAllLevels(false);
    // Play ends at level 2, yet level 5 must come back from the file with its flags; otherwise
    // lowering the limit would lose progress.
    worlds[0].setMaxLevel(2);
    worlds[0].LevelList[4].complete = true;
    worlds[0].LevelList[4].collectablesFound = {false, true, true};
    ProgressWorld p(worlds);
    EXPECT_EQ(p.levels->WorldList[0].MaxLevel(), 2);
    p.levels->setLastWorldOpened(2);
    p.levels->setLastLevelOpened(4);
    p.levels->SaveData();
    const SavedData d = readBack(p.savePath());
    ASSERT_EQ(d.WorldList.size(), 2u);
    ASSERT_EQ(d.WorldList[0]->LevelList.size(), 5u);
    EXPECT_TRUE(d.WorldList[0]->LevelList[4]->complete);
    EXPECT_EQ(*d.WorldList[0]->LevelList[4]->collectablesFound,
              (std::vector<bool>{false, true, true}));
    EXPECT_EQ(d.WorldList[1]->LevelList.size(), 4u);
    EXPECT_EQ(d.LastWorldOpened, 2);
    EXPECT_EQ(d.LastLevelOpened, 4);
}

TEST(LevelManager, MaxLevelNeverExceedsTheList) {
    auto worlds = catalogue({2});
    worlds[0].setIncludeAllLevels(false);
    // The limit is clamped between 0 and the list's size: 9 gives 2 and -3 gives 0.
    worlds[0].setMaxLevel(9);
    EXPECT_EQ(worlds[0].MaxLevel(), 2);
    worlds[0].setMaxLevel(-3);
    EXPECT_EQ(worlds[0].MaxLevel(), 0);
    worlds[0].setIncludeAllLevels(true);
    EXPECT_EQ(worlds[0].MaxLevel(), 2);
}

std::string sample() {
    std::string bytes;
    EXPECT_TRUE(files::readFile(fixturesDir() + "/progress/c_two_worlds_mixed.dat", bytes));
    return bytes;
}

TEST(LevelManager, AnUnreadableFileIsKeptAsideBeforeTheFirstSave) {
    std::string wrongRoot = sample();
    wrongRoot[1] = 5;  // the root id now names a world
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", "this is no save file"},
        {"truncated", sample().substr(0, 900)},
        {"wrong root", wrongRoot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto worlds = catalogue({12, 5});
        worlds[0].LevelList[2].complete = true;
        ProgressWorld p(worlds, [&](ProgressWorld& pw) {
            withFile(c.bytes)(pw);
            // These stand for values the manager had before loading. World 2 level 4 differs from
            // the defaults of 1, so both a partial load and a reset would show.
            pw.levels->setLastWorldOpened(2);
            pw.levels->setLastLevelOpened(4);
        });
        EXPECT_TRUE(p.levels->WorldList[0].LevelList[2].complete);
        EXPECT_FALSE(p.levels->WorldList[0].LevelList[0].complete);
        EXPECT_EQ(p.levels->LastWorldOpened(), 2);
        EXPECT_EQ(p.levels->LastLevelOpened(), 4);
        EXPECT_NE(p.tw.logText().find("cannot be read"), std::string::npos);

        // The first save must move the unreadable bytes away before writing, or the player's only
        // copy would be overwritten.
        p.levels->SaveData();
        std::string kept;
        ASSERT_TRUE(files::readFile(p.savePath() + ".unreadable-1", kept));
        EXPECT_EQ(kept, c.bytes);
        EXPECT_NE(
            p.tw.logText().find("Unreadable save file kept as " + p.savePath() + ".unreadable-1"),
            std::string::npos);
        EXPECT_TRUE(readBack(p.savePath()).WorldList[0]->LevelList[2]->complete);
        // Later saves simply replace the new file.
        p.levels->SaveData();
        // By now the file in place was written by the save before, so there is nothing to set
        // aside a second time.
        EXPECT_FALSE(files::exists(p.savePath() + ".unreadable-2"));
    }
}

TEST(LevelManager, ASaveInterruptedAtAnyByteLeavesTheOldFileWhole) {
    ProgressWorld p(catalogue({12, 5}));
    p.levels->SaveData();
    std::string old;
    ASSERT_TRUE(files::readFile(p.savePath(), old));
    // Changes the levels so that the new file differs from the old one; if both were equal, the
    // comparisons in the loop would prove nothing.
    for (auto& w : p.levels->WorldList)
        for (auto& l : w.LevelList)
            l.complete = true;
    // The bytes a whole save would write, worked out up front: their length sets how many cut
    // points the loop must try, and the last save is compared with them.
    const std::string next = writeSaveFile(p.levels->progress());
    ASSERT_NE(next, old);
    files::WriteFaults faults;
    p.levels->saveFaults = &faults;
    // Covers each count from 0, before the first byte, to one short of the whole file. At each the
    // old file must remain and the temporary one be removed.
    for (size_t at = 0; at < next.size(); ++at) {
        faults.failAfterBytes = static_cast<long>(at);
        p.levels->SaveData();
        std::string now;
        ASSERT_TRUE(files::readFile(p.savePath(), now));
        ASSERT_EQ(now, old) << "interrupted after " << at << " bytes";
        ASSERT_FALSE(files::exists(p.savePath() + ".new"));
    }
    EXPECT_NE(p.tw.logText().find("Progress not saved"), std::string::npos);
    // -1 turns the fault off. A save after all those failures must go through, so no failure may
    // leave the manager stuck.
    faults.failAfterBytes = -1;
    p.levels->SaveData();
    std::string now;
    ASSERT_TRUE(files::readFile(p.savePath(), now));
    EXPECT_EQ(now, next);
}

TEST(LevelManager, ResetProgressWipesWritesAndReturnsToTheSplash) {
    // The planted file gives the levels completion, checkpoints and two set flags, and moves the
    // last opened pair to 2, 2, so the checks below have something that must be wiped.
    ProgressWorld p(catalogue({3, 2}), withFile(writeSaveFile(savedGraph(2, 3, 2, 2))));
    p.levels->ResetProgress();
    for (const auto& w : p.levels->WorldList)
        for (const auto& l : w.LevelList) {
            EXPECT_FALSE(l.complete);
            EXPECT_EQ(l.checkpointReached, 0);
            EXPECT_EQ(l.collectablesFound, (std::vector<bool>{false, false, false}));
        }
    EXPECT_EQ(p.levels->LastWorldOpened(), 1);
    EXPECT_EQ(p.levels->LastLevelOpened(), 1);
    const SavedData d = readBack(p.savePath());
    EXPECT_EQ(d.LastWorldOpened, 1);
    EXPECT_FALSE(d.WorldList[0]->LevelList[1]->complete);
    EXPECT_EQ(p.scenesLoaded(), (std::vector<std::string>{"Splash"}));
}

TEST(LevelManager, DeleteSaveFilesClearsTheFileAndTheSettings) {
    ProgressWorld p(catalogue({3}), withFile(writeSaveFile(savedGraph(1, 3, 1, 2))));
    p.world().settings().setInt("Agree", 1);
    p.levels->DeleteSaveFiles();
    EXPECT_FALSE(files::exists(p.savePath()));
    EXPECT_FALSE(p.world().settings().hasKey("Agree"));
    const auto& lines = p.world().log().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], p.savePath());
    EXPECT_EQ(lines.back(), "All Savefiles cleared");
    EXPECT_TRUE(p.levels->WorldList[0].LevelList[1].complete);  // memory keeps its progress
}

TEST(LevelManager, SceneCatalogueLoadsAndASecondCopyDestroysItself) {
    TestWorld tw(fixturesDir() + "/progress/content");
    ASSERT_EQ(tw->scenes().loadNow("Catalogue"), "");
    LevelManager* first = LevelManager::Instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->WorldList.size(), 2u);
    EXPECT_EQ(first->WorldList[0].worldName, "Meadow");
    EXPECT_EQ(first->WorldList[0].MaxLevel(), 2);
    EXPECT_EQ(first->WorldList[1].MaxLevel(), 1);
    EXPECT_EQ(first->WorldList[0].LevelList[1].coinsRequired, 3);
    EXPECT_EQ(first->WorldList[0].LevelList[1].music, "event:/Music/World1_2");
    EXPECT_EQ(first->WorldList[0].LevelList[0].music, "event:/Music/World1_4");
    EXPECT_EQ(first->CollectablesFound(), 2);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_FALSE(GameManager::Instance->useWalkTargets);
    EXPECT_TRUE(GameManager::Instance->ButtonsAlwaysOn);
    ASSERT_NE(LevelInfo::levelInfo.get(), nullptr);
    EXPECT_EQ(LevelInfo::levelInfo->levelName, (std::vector<std::string>{"Meadow", "One"}));

    // Marks the first instance's progress, so the checks after the reload show that it kept its
    // values and was not filled anew from the scene.
    first->WorldList[0].LevelList[0].complete = true;
    // Loading the scene again brings a second copy of the managers. The first one outlives the
    // load, and the step lets the copies remove themselves.
    ASSERT_EQ(tw->scenes().loadNow("Catalogue"), "");
    tw.step();
    EXPECT_EQ(LevelManager::Instance.get(), first);
    EXPECT_TRUE(first->WorldList[0].LevelList[0].complete);
    EXPECT_EQ(tw->findObjectsOfType<LevelManager>(true).size(), 1u);
    EXPECT_EQ(tw->findObjectsOfType<GameManager>(true).size(), 1u);
}

TEST(LevelManager, TheManagerPrefabsMakeOneInstanceEach) {
    TestWorld tw;
    // The second pass is the real test: both spawns succeed, and the new copies must be gone once
    // the step has run.
    for (int copy = 0; copy < 2; ++copy) {
        std::string error;
        ASSERT_NE(spawnPrefab(tw.world(), "managers/game", nullptr, error), nullptr) << error;
        ASSERT_NE(spawnPrefab(tw.world(), "managers/levels", nullptr, error), nullptr) << error;
        tw.step();
    }
    EXPECT_EQ(tw->findObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(tw->findObjectsOfType<LevelManager>(true).size(), 1u);
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(LevelManager::Instance->FilePath(), tw.tempDir() + "/data/SavedProgress.dat");
}

}  // namespace
}  // namespace sl::test
