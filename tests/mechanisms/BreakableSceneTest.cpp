// The pots of the mechanisms level, tapped as a finger would and read through the state probe:
// a collectable is counted once however many pots hide it, is written to the save file at once
// and is still counted after a restart, when the pots stand whole again.
#include <string>

#include "MechanismsLevel.h"
#include "flow/LevelManager.h"
#include "platform/Files.h"
#include "platform/storage/NrbfReader.h"

namespace sl::test {

namespace {
using Json = nlohmann::ordered_json;

std::vector<bool> saved() {
    std::string bytes, error;
    SavedData d;
    if (!LevelManager::Instance || !files::readFile(LevelManager::Instance->FilePath(), bytes))
        return {};
    EXPECT_TRUE(readSaveFile(bytes, d, error)) << error;
    if (d.WorldList.empty() || !d.WorldList[0] || d.WorldList[0]->LevelList.empty() ||
        !d.WorldList[0]->LevelList[0])
        return {};
    return d.WorldList[0]->LevelList[0]->collectablesFound.value_or(std::vector<bool>{});
}

bool broken(MechanismsLevel& s, const std::string& pot) {
    return s.of("breakables", pot)["broken"] == true;
}
}  // namespace

TEST(BreakableScene, ACollectableIsCountedOnceSavedAtOnceAndKeptOverARestart) {
    MechanismsLevel s(-1, true);
    const Json none = Json::array({false, false, false});
    ASSERT_EQ(s.probe()["collectables"], none);
    s.run({"tap-object Pot2", "wait 0.3"});
    EXPECT_TRUE(broken(s, "Pot2"));
    EXPECT_FALSE(broken(s, "Pot1"));
    const Json first = Json::array({true, false, false});
    EXPECT_EQ(s.probe()["collectables"], first);
    EXPECT_EQ(s.played("event:/SFX/InGame/Smash"), 1u);
    EXPECT_EQ(s.played("event:/SFX/InGame/Shiny"), 1u);
    EXPECT_EQ(saved(), (std::vector<bool>{true, false, false}));
    // The other pot with the same collectable only smashes; the empty one too.
    s.run({"tap-object Pot1", "wait 0.3", "tap-object Pot3", "wait 0.3"});
    EXPECT_TRUE(broken(s, "Pot1"));
    EXPECT_TRUE(broken(s, "Pot3"));
    EXPECT_EQ(s.played("event:/SFX/InGame/Smash"), 3u);
    EXPECT_EQ(s.played("event:/SFX/InGame/Shiny"), 1u);
    EXPECT_EQ(s.probe()["collectables"], first);

    // A restart brings the pots back whole; the find stays counted and is not counted again.
    s.run({"tap-object PocketButton", "wait 0.3", "tap-object RestartStageButton", "wait 1.5",
           "wait-still 20"});
    EXPECT_FALSE(broken(s, "Pot2"));
    EXPECT_EQ(s.probe()["collectables"], first);
    s.run({"tap-object Pot2", "wait 0.3"});
    EXPECT_TRUE(broken(s, "Pot2"));
    EXPECT_EQ(s.played("event:/SFX/InGame/Shiny"), 1u);
    EXPECT_EQ(saved(), (std::vector<bool>{true, false, false}));
}

}  // namespace sl::test
