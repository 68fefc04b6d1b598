/*
 * Runs the game without a window for the menu tests, on a temporary content folder, and drives it
 * with script lines. The constructor builds the folder, the world, the settings and the save
 * before it loads the start scene. From then on each event the game sends is kept in one list, and
 * state(), scenes(), sounds(), count() and addresses() read their answers from it. saved() goes to
 * the save file instead, so it shows what was really stored.
 */
#include "menus/MenuRun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Drivers.h"
#include "app/Script.h"
#include "flow/LevelManager.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

namespace sl::test {

namespace fs = std::filesystem;

// Two worlds of 12 and 4 levels, nothing complete, checkpoint 0 and three gems not found in each
// level. The last opened world and level count from 1, while the lists are indexed from 0.
SavedData freshSave() {
    SavedData s;
    for (int levels : {12, 4}) {
        SavedWorldData w;
        for (int l = 0; l < levels; ++l)
            w.LevelList.push_back(SavedLevelData{false, 0, std::vector<bool>{false, false, false}});
        s.WorldList.push_back(w);
    }
    s.LastLevelOpened = 1;
    s.LastWorldOpened = 1;
    return s;
}

// The level names that go with freshSave(): twelve in world one and four in world two.
std::vector<std::string> catalogueLevels() {
    std::vector<std::string> out;
    for (int l = 1; l <= 12; ++l)
        out.push_back("Level1_" + std::to_string(l));
    for (int l = 1; l <= 4; ++l)
        out.push_back("Level2_" + std::to_string(l));
    return out;
}

namespace {
// The game's content with stand-in level scenes beside its own scenes, in place of its levels.
std::string makeOverlay(const MenuRun::Setup& setup) {
    const std::string dir = makeTempDir("sl-menus");
    const fs::path content = contentDir();
    for (const auto& entry : fs::directory_iterator(content)) {
        const fs::path name = entry.path().filename();
        if (name != "scenes" && (setup.realLevels || name != "levels"))
            fs::create_symlink(entry.path(), fs::path(dir) / name);
    }
    fs::create_directory(fs::path(dir) / "scenes");
    for (const auto& entry : fs::directory_iterator(content / "scenes"))
        fs::create_symlink(entry.path(), fs::path(dir) / "scenes" / entry.path().filename());
    if (!setup.realLevels) {
        const fs::path standIn = fs::path(fixturesDir()) / "menus" / "LevelStandIn.json";
        for (const std::string& level : setup.levels)
            fs::create_symlink(standIn, fs::path(dir) / "scenes" / (level + ".json"));
    }
    return dir;
}
}  // namespace

MenuRun::MenuRun(const Setup& setup) : overlay_(makeOverlay(setup)) {
    tw_ = std::make_unique<TestWorld>(overlay_);
    World& w = tw_->world();
    w.input().setScreenSize(setup.width, setup.height);
    w.system<Device>().setLocale(setup.locale);
    // The listener comes before the first load, so scenes() includes the start scene.
    w.events().addListener([this](const nlohmann::ordered_json& e) { events_.push_back(e); });
    if (setup.agreed) w.settings().setInt("Agree", 1);
    // The save has to be on disk before the start scene loads. Without one in the setup no file is
    // written.
    if (setup.save) {
        files::makeDirectories(w.paths().data);
        files::writeAtomically(savePath(), writeSaveFile(*setup.save));
    }
    // A frame is a fixed 1/60 s, so waits and drag speeds do not depend on the machine.
    runner_ = std::make_unique<HeadlessRunner>(w, 1.0f / 60.0f);
    addGameScriptCommands(*runner_);
    const std::string error = w.scenes().loadNow(setup.start);
    EXPECT_EQ(error, "");
    run({"frames 4"});
}

// The runner goes before the world it drives, and the world before the folder it was built on.
// remove_all deletes the links and not what they point to, and the error code keeps it from
// throwing in a destructor.
MenuRun::~MenuRun() {
    runner_.reset();
    tw_.reset();
    std::error_code ec;
    fs::remove_all(overlay_, ec);
}

void MenuRun::run(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    const std::string error = runner_->run(parseScript(text));
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_EQ(error, "") << tw_->logText();
}

Json MenuRun::state() {
    run({"state"});
    // Searches from the end because earlier state events stay in the list. Gives a null Json if
    // there is none.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if ((*it)["kind"] == "state") return *it;
    return {};
}

std::vector<std::string> MenuRun::scenes() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e["kind"] == "sceneLoaded") out.push_back(e["name"].get<std::string>());
    return out;
}

std::vector<std::string> MenuRun::sounds() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.value("kind", "") == "soundStarted") out.push_back(e.value("path", ""));
    return out;
}

int MenuRun::count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : events_)
        n += e.value("kind", "") == kind ? 1 : 0;
    return n;
}

std::vector<std::string> MenuRun::addresses() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.value("kind", "") == "openAddress") out.push_back(e.value("address", ""));
    return out;
}

// Each drag starts at y = 100 and ends exactly pixels further on. With 300 pixels over 10 frames
// the moves go to 130, 160 and so on up to 400. The wait lets the movement settle before the next
// drag.
void MenuRun::scrollUp(int times, float pixels, int frames) {
    for (int t = 0; t < times; ++t) {
        std::vector<std::string> lines = {"press 195 100"};
        for (int f = 1; f <= frames; ++f)
            lines.push_back("move 195 " +
                            std::to_string(100 + static_cast<int>(pixels * static_cast<float>(f) /
                                                                  static_cast<float>(frames))));
        lines.push_back("release");
        lines.push_back("wait 0.6");
        run(lines);
    }
}

// Stops as soon as the story's time is 1, or after 12 scrolls without reporting a failure.
void MenuRun::scrollToEnd() {
    for (int i = 0; i < 12 && state()["story"]["time"] != 1.0; ++i)
        scrollUp(1);
}

std::string MenuRun::savePath() const {
    return files::join(tw_->world().paths().data, LevelManager::saveFileName);
}

SavedData MenuRun::saved() const {
    // Saves are written off the game's thread: read the file once the writes asked for are done.
    tw_->world().system<FileWriter>().flush();
    std::string bytes, error;
    SavedData out;
    // A missing or unreadable file fails the test but does not stop it, and the caller still gets
    // a SavedData.
    EXPECT_TRUE(files::readFile(savePath(), bytes));
    EXPECT_TRUE(readSaveFile(bytes, out, error)) << error;
    return out;
}

// Takes a new state on each call, so the list shows the screen as it is now.
std::vector<std::string> MenuRun::texts() {
    std::vector<std::string> out;
    const Json s = state();
    for (const auto& t : s["texts"])
        out.push_back(t["text"].get<std::string>());
    return out;
}

}  // namespace sl::test
