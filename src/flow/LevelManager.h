// The level catalogue: the singleton holding the worlds and levels (from the scene) and the
// player's progress in them, merged from the save file on creation and written back whenever
// progress changes.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Files.h"
#include "platform/Object.h"

namespace sl {

class Registry;
void registerFlowTypes(Registry& r);
struct SavedData;

class LevelManager : public Component {
public:
    struct Level {
        bool complete = false;
        int checkpointReached = 0;  // the checkpoint counter to resume at; 0 = the beginning
        std::vector<bool> collectablesFound;  // one flag per collectable, by collectable id
        bool requiresCoins = false;
        int coinsRequired = 0;
        std::string LevelSprite;  // picture on the level's button once it is open
        std::string music = "event:/Music/World1_4";
    };

    struct World {
        std::string worldName;
        // Prefab of this world's level buttons (a prefab, not an object of one scene: the
        // catalogue outlives the menu scene that makes the buttons).
        std::string levelButton;

    private:
        bool includeAllLevels = true;
        int maxLevel = 1;

    public:
        std::vector<Level> LevelList;

        // All of LevelList, or maxLevel of it; never more than the list holds.
        int MaxLevel() const;
        void setIncludeAllLevels(bool v) { includeAllLevels = v; }
        void setMaxLevel(int v) { maxLevel = v; }

    private:
        friend void registerFlowTypes(Registry& r);
    };

    static constexpr const char* saveFileName = "SavedProgress.dat";

    // The scene of a level: "Level" + world + "_" + level (1-based numbers).
    static std::string SceneName(int world, int level);

    static Ref<LevelManager> Instance;

private:
    std::string filePath;

public:
    std::vector<World> WorldList;
    // The worlds' level lists follow the level scenes that exist ("Level" + world + "_" +
    // level), so that the game offers exactly the levels that are built.
    bool levelsFromScenes = false;

private:
    int lastLevelOpened = 1;
    int lastWorldOpened = 1;

public:
    // For tests: makes the next saves fail part-way, as a crash or a full disk would.
    const files::WriteFaults* saveFaults = nullptr;

    int LastLevelOpened() const { return lastLevelOpened; }
    void setLastLevelOpened(int v) { lastLevelOpened = v; }
    int LastWorldOpened() const { return lastWorldOpened; }
    void setLastWorldOpened(int v) { lastWorldOpened = v; }

    // The level at GameManager's loadedWorld and loadedLevel; nullptr when they name none.
    Level* CurrentLevel();
    // The level last opened; nullptr when the numbers name none.
    Level* LastLevel();
    // Set flags over every level of every world.
    int CollectablesFound() const;
    // The world with this 1-based number, or nullptr.
    World* worldAt(int number);
    const std::string& FilePath() const { return filePath; }

    void SaveData();
    void LoadData();
    void ResetProgress();
    void DeleteSaveFiles();

    void onCreate() override;

    // The progress graph of the whole catalogue, as the save file holds it.
    SavedData progress() const;
    // Merges a read graph into the catalogue (LoadData's merge rule).
    void merge(const SavedData& saved);

private:
    friend void registerFlowTypes(Registry& r);

    void setFilePath();
    void followLevelScenes();

    bool keepAsideBeforeSave_ = false;  // the file on disk could not be read
};

}  // namespace sl
