// stonelight save-churn FOLDER [ROUNDS]: starts the game's storage on FOLDER (data and settings)
// as the game does, checks what an earlier run left there, then saves progress and settings
// round after round (for ever without ROUNDS) so that a test can kill it at any instant.
//
// Round r writes a catalogue and settings that are a function of r alone, so a file read back
// is either some round's whole file or a fault (the settings take two writes a round, so their
// file may hold a later round's music beside an older count; see the check). The check prints "save
// S settings C" (the rounds found, -1 for none) and fails with status 1 when a file is not a whole
// round, could not be read, or a temporary file survived the start.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Boot.h"
#include "app/Drivers.h"
#include "flow/LevelManager.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/SavedData.h"

namespace sl {

namespace {

constexpr int worlds = 2, levels = 10, flagsPerLevel = 3;

// The catalogue's progress in round r.
void fill(LevelManager& catalogue, int round) {
    for (int w = 0; w < worlds; ++w)
        for (int l = 0; l < levels; ++l) {
            LevelManager::Level& level =
                catalogue.WorldList[static_cast<size_t>(w)].LevelList[static_cast<size_t>(l)];
            level.complete = ((round >> l) & 1) != 0;
            level.checkpointReached = w == 0 && l == 0 ? round : (round + l) % 4;
            for (int i = 0; i < flagsPerLevel; ++i)
                level.collectablesFound[static_cast<size_t>(i)] = ((round + w + i) % 3) == 0;
        }
}

float musicOf(int round) {
    return static_cast<float>(round % 100) / 100.0f;
}

// The round a save holds, or -1 with `why` when it is no round's whole file.
int saveRound(const SavedData& d, LevelManager& scratch, std::string& why) {
    if (d.WorldList.empty() || !d.WorldList[0] || d.WorldList[0]->LevelList.empty() ||
        !d.WorldList[0]->LevelList[0]) {
        why = "the save has no first level";
        return -1;
    }
    const int round = d.WorldList[0]->LevelList[0]->checkpointReached;
    fill(scratch, round);
    if (!(scratch.progress() == d)) {
        why = "the save is not the whole file of round " + std::to_string(round);
        return -1;
    }
    return round;
}

bool strayTemporary(const std::string& folder, std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        const std::string suffix = files::temporarySuffix;
        if (n.size() > suffix.size() &&
            n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) {
            name = n;
            found = true;
        }
    }
    ::closedir(dir);
    return found;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "stonelight save-churn: %s\n", why.c_str());
    return 1;
}

}  // namespace

int runSaveChurn(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: stonelight save-churn FOLDER [ROUNDS]\n");
        return 2;
    }
    long rounds = -1;
    if (args.size() == 2) {
        char* end = nullptr;
        rounds = std::strtol(args[1].c_str(), &end, 10);
        if (!end || *end || rounds < 0) {
            std::fprintf(stderr, "stonelight save-churn: ROUNDS is a count\n");
            return 2;
        }
    }
    Options options;
    options.headless = true;
    options.dataDir = args[0];
    options.configDir = args[0];
    Boot boot;
    if (const std::string e = bootWorld(options, boot); !e.empty()) return fail(e);
    World& world = *boot.world;
    world.log().setEcho(false);
    if (std::string name; strayTemporary(args[0], name)) return fail(name + " survived the start");

    // The catalogue, made as a scene would make it: progress merges in on creation.
    GameObject& object = world.createObject("Catalogue");
    object.setActive(false);
    LevelManager& catalogue = object.addComponent<LevelManager>();
    catalogue.WorldList.resize(worlds);
    for (LevelManager::World& w : catalogue.WorldList) {
        w.LevelList.resize(levels);
        for (LevelManager::Level& l : w.LevelList)
            l.collectablesFound.resize(flagsPerLevel);
    }
    object.setActive(true);

    int saved = -1, set = -1;
    const std::string savePath = files::join(args[0], LevelManager::saveFileName);
    if (files::exists(savePath)) {
        std::string bytes, error, why;
        SavedData d;
        if (!files::readFile(savePath, bytes) || !readSaveFile(bytes, d, error))
            return fail("the save cannot be read: " + error);
        saved = saveRound(d, catalogue, why);
        if (saved < 0) return fail(why);
    }
    Settings& settings = world.settings();
    if (settings.hasKey("Churn")) {
        set = settings.getInt("Churn", -1);
        const float music = settings.getFloat("Music", -1);
        // A round writes the music and then the count, so the file may hold the music of the
        // round the last run was in beside an older count: that round is at most the later of
        // the count's next and the save's (writes of one file join while they wait, so the save
        // can be several rounds ahead of the settings).
        bool whole = false;
        for (int r = set; set >= 0 && r <= std::max(set + 1, saved) && !whole; ++r)
            whole = music == musicOf(r);
        if (!whole)
            return fail("the settings are not the whole file of a round (music " +
                        std::to_string(music) + ", count " + std::to_string(set) +
                        ", save of round " + std::to_string(saved) + ")");
    }
    for (const std::string& line : world.log().lines())
        if (line.find("could not be read") != std::string::npos ||
            line.find("cannot be read") != std::string::npos)
            return fail(line);
    std::printf("save %d settings %d\n", saved, set);
    std::fflush(stdout);

    // Resume with the round the settings' music may already hold, so that the music a kill
    // leaves beside an older count stays within the range the check accepts.
    const int first = std::max(saved, set + 1);
    for (long r = 0; rounds < 0 || r < rounds; ++r) {
        const int round = first + static_cast<int>(r);
        fill(catalogue, round);
        catalogue.SaveData();
        settings.setFloat("Music", musicOf(round));
        settings.setInt("Churn", round);
        world.step(1.0f / 60.0f);
    }
    return 0;
}

}  // namespace sl
