// The level catalogue, its progress and the save file.
#include "flow/LevelManager.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/SavedData.h"

namespace sl {

Ref<LevelManager> LevelManager::Instance;

namespace {
constexpr int splashBuildIndex = 0;

// Turns a 1-based number into a list entry: 1 gives index 0, while 0, negatives and numbers past
// the end give nullptr. The test for less than 1 comes first because a negative would become huge
// in the cast. The pointer is good until the list is resized.
template <class T>
T* entry(std::vector<T>& list, int number) {
    if (number < 1 || static_cast<size_t>(number) > list.size()) return nullptr;
    return &list[static_cast<size_t>(number - 1)];
}
}  // namespace

std::string LevelManager::SceneName(int world, int level) {
    return "Level" + std::to_string(world) + "_" + std::to_string(level);
}

// With 5 levels listed, a maxLevel of 8 gives 5 and one of -1 gives 0, so callers can use the
// result as a bound on LevelList.
int LevelManager::World::MaxLevel() const {
    const int count = static_cast<int>(LevelList.size());
    if (includeAllLevels) return count;
    return std::clamp(maxLevel, 0, count);
}

LevelManager::Level* LevelManager::CurrentLevel() {
    const GameManager* game = GameManager::Instance.get();
    if (!game) return nullptr;
    World* w = worldAt(game->loadedWorld);
    return w ? entry(w->LevelList, game->loadedLevel) : nullptr;
}

LevelManager::Level* LevelManager::LastLevel() {
    // The numbers come from the surviving manager, even when the call is made on a duplicate.
    LevelManager* singleton = Instance ? Instance.get() : this;
    World* w = singleton->worldAt(singleton->lastWorldOpened);
    return w ? entry(w->LevelList, singleton->lastLevelOpened) : nullptr;
}

// Goes through LevelList itself, not MaxLevel(), so flags in levels beyond a world's limit count
// as well.
int LevelManager::CollectablesFound() const {
    int found = 0;
    for (const World& w : WorldList)
        for (const Level& level : w.LevelList)
            for (bool flag : level.collectablesFound)
                found += flag ? 1 : 0;
    return found;
}

LevelManager::World* LevelManager::worldAt(int number) {
    return entry(WorldList, number);
}

void LevelManager::SaveData() {
    if (filePath.empty()) {
        world().log().write("Progress not saved: there is no data folder");
        return;
    }
    // Written off the game thread; the unreadable file of the load goes aside first.
    FileWriter::WriteOptions options;
    options.failure = "Progress not saved";
    options.keepOldAside = keepAsideBeforeSave_;
    options.aside = "Unreadable save file kept as";
    if (saveFaults) options.faults = *saveFaults;
    // The request to set the old file aside belongs to this one write. Left set, it would make the
    // next save move away a good file.
    keepAsideBeforeSave_ = false;
    // The progress is gathered and encoded here, before the writer gets it, so later changes to
    // the catalogue do not leak into this save.
    world().system<FileWriter>().write(filePath, writeSaveFile(progress()), options);
}

void LevelManager::LoadData() {
    if (filePath.empty() || !files::exists(filePath)) {
        world().log().write("No saved data exists yet");
        return;
    }
    std::string bytes;
    SavedData saved;
    std::string error;
    if (!files::readFile(filePath, bytes))
        error = "the file cannot be opened";
    else
        readSaveFile(bytes, saved, error);
    // Nothing is merged from a file that fails to decode, even if part of it was read: the
    // catalogue keeps the values it had.
    if (!error.empty()) {
        // Its bytes stay for the player: the first save moves the file aside.
        keepAsideBeforeSave_ = true;
        world().log().write("Saved progress in " + filePath + " cannot be read (" + error +
                            "); it will be kept aside at the next save");
        return;
    }
    merge(saved);
}

void LevelManager::ResetProgress() {
    for (World& w : WorldList)
        for (Level& level : w.LevelList) {
            level.complete = false;
            // The flags are cleared in place, so the number of collectables per level stays the
            // same.
            std::fill(level.collectablesFound.begin(), level.collectablesFound.end(), false);
            level.checkpointReached = 0;
        }
    lastLevelOpened = 1;
    lastWorldOpened = 1;
    // Saved after the whole catalogue is cleared and before the splash scene is requested.
    SaveData();
    world().scenes().loadScene(splashBuildIndex);
}

void LevelManager::DeleteSaveFiles() {
    world().settings().deleteAll();
    // Works the path out afresh, so this does not depend on onCreate having run.
    setFilePath();
    world().log().write(filePath);
    if (!filePath.empty()) world().system<FileWriter>().remove(filePath);
    // The file that was to be kept is being removed, so the next save has nothing to set aside.
    keepAsideBeforeSave_ = false;
    world().log().write("All Savefiles cleared");
}

void LevelManager::onCreate() {
    if (Instance && Instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    Instance = this;
    world().keepAcrossLoads(gameObject());
    // The order matters from here: LoadData needs the path, and the level lists must have their
    // final length first, because merge drops saved entries that have no place in the catalogue.
    setFilePath();
    if (levelsFromScenes) followLevelScenes();
    LoadData();
}

void LevelManager::followLevelScenes() {
    const SceneManager& scenes = world().scenes();
    // Ends at the first world that is neither listed nor has a level 1 scene. Listed worlds are
    // visited even without scenes, and their level lists then become empty.
    for (int w = 1;; ++w) {
        const bool listed = static_cast<size_t>(w) <= WorldList.size();
        if (!listed && !scenes.exists(SceneName(w, 1))) break;
        if (!listed) {
            // A world the catalogue does not know yet looks like the one before it.
            World added = WorldList.empty() ? World{} : WorldList.back();
            added.worldName.clear();
            added.LevelList.clear();
            WorldList.push_back(std::move(added));
        }
        // Taken after the push_back above, which may move the worlds in memory.
        World& entries = WorldList[static_cast<size_t>(w - 1)];
        int count = 0;
        while (scenes.exists(SceneName(w, count + 1)))
            ++count;
        // Levels the catalogue does not list yet: three collectables, the music of the last
        // listed level, no gate and no picture.
        Level added;
        added.collectablesFound.assign(3, false);
        if (!entries.LevelList.empty()) added.music = entries.LevelList.back().music;
        // Shortens as well as extends: with 12 levels listed and scenes for 9, the last three go;
        // with scenes for 15, three copies of the new entry are added.
        entries.LevelList.resize(static_cast<size_t>(count), added);
        // With scenes 1, 2 and 4 the count stops at 2 and scene 4 is found here, so the log names
        // level 3 as the missing one.
        if (scenes.exists(SceneName(w, count + 2)))
            world().log().write("Levels of world " + std::to_string(w) + " after " +
                                SceneName(w, count + 1) + " are left out: it is missing");
    }
}

SavedData LevelManager::progress() const {
    SavedData saved;
    for (const World& w : WorldList) {
        // Worlds and levels are stored by position, with no names, so their order in the catalogue
        // ties a save to its levels.
        SavedWorldData& sw = saved.WorldList.emplace_back().emplace();
        for (const Level& level : w.LevelList)
            sw.LevelList.push_back(
                SavedLevelData{level.complete, level.checkpointReached, level.collectablesFound});
    }
    saved.LastLevelOpened = lastLevelOpened;
    saved.LastWorldOpened = lastWorldOpened;
    return saved;
}

void LevelManager::merge(const SavedData& saved) {
    // Null entries are missing ones: the catalogue keeps its own values there.
    for (size_t w = 0; w < saved.WorldList.size() && w < WorldList.size(); ++w) {
        if (!saved.WorldList[w]) continue;
        const auto& savedLevels = saved.WorldList[w]->LevelList;
        auto& levels = WorldList[w].LevelList;
        for (size_t l = 0; l < savedLevels.size() && l < levels.size(); ++l) {
            if (!savedLevels[l]) continue;
            const SavedLevelData& from = *savedLevels[l];
            Level& to = levels[l];
            to.complete = from.complete;
            // A negative checkpoint can only come from a damaged or foreign file.
            if (from.checkpointReached >= 0) to.checkpointReached = from.checkpointReached;
            if (!from.collectablesFound) continue;
            const auto& flags = *from.collectablesFound;
            // The catalogue decides how many collectables there are: surplus saved flags are
            // ignored, and flags the save lacks keep their value.
            for (size_t i = 0; i < to.collectablesFound.size() && i < flags.size(); ++i)
                to.collectablesFound[i] = flags[i];
        }
    }
    // Numbers from an older catalogue must not send the menu to a level that is not there.
    World* w = worldAt(saved.LastWorldOpened);
    // Both numbers are taken or neither. A save naming world 2, level 9, when that world lists 7,
    // leaves the current pair in place.
    if (w && entry(w->LevelList, saved.LastLevelOpened)) {
        lastLevelOpened = saved.LastLevelOpened;
        lastWorldOpened = saved.LastWorldOpened;
    }
}

void LevelManager::setFilePath() {
    const std::string& data = world().paths().data;
    // An empty path marks the lack of a data folder; saving, loading and deleting test for it
    // before touching a file.
    filePath = data.empty() ? std::string() : files::join(data, saveFileName);
}

}  // namespace sl
