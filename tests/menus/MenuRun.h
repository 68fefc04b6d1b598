// The game's menus and story scenes driven through the headless runner by taps and drags on the
// interface's own controls, as a finger would, and read back through the state probe. The
// content is the game's own; its levels are replaced by stand-ins (tests/fixtures/menus/
// LevelStandIn.json, with a "Finish" control that ends the level) unless a run asks for the
// real ones.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "platform/storage/SavedData.h"
#include "support/TestWorld.h"

namespace sl::test {

using Json = nlohmann::ordered_json;

// A save of the shipped catalogue (12 levels, then 4), nothing done, level 1 last opened.
SavedData freshSave();

// The scene names of the shipped catalogue's levels: Level1_1 to Level1_12, Level2_1 to Level2_4.
std::vector<std::string> catalogueLevels();

class MenuRun {
public:
    struct Setup {
        bool agreed = true;             // the terms were accepted before
        std::string locale = "en_US";   // the device's language
        std::optional<SavedData> save;  // progress on disk before the start
        std::string start = "Splash";
        // The stand-in levels there are; the catalogue follows them.
        std::vector<std::string> levels = catalogueLevels();
        bool realLevels = false;        // the levels of content/levels instead of stand-ins
        int width = 390, height = 844;  // the screen, in pixels
    };
    explicit MenuRun(const Setup& setup);
    MenuRun() : MenuRun(Setup{}) {}
    ~MenuRun();

    World& world() { return tw_->world(); }
    // Runs script lines ("tap-object PlayButton", "wait 1"); fails the test on an error.
    void run(const std::vector<std::string>& lines);
    // The state probe now.
    Json state();
    // Names of the scenes loaded so far, in order.
    std::vector<std::string> scenes() const;
    std::vector<std::string> sounds() const;
    // How many events of this kind were written ("quit", "openAddress", ...).
    int count(const std::string& kind) const;
    // The addresses handed to the system's opener, in order.
    std::vector<std::string> addresses() const;
    // Mouse drags of `pixels` straight up over `frames` frames, `times` over, as a finger
    // scrolls a story.
    void scrollUp(int times, float pixels = 1100, int frames = 22);
    // Scrolls a story to the end of its timeline and lets it settle.
    void scrollToEnd();
    // The save file's progress, as read back.
    SavedData saved() const;
    std::string savePath() const;
    // Texts on screen, from the probe.
    std::vector<std::string> texts();

private:
    std::string overlay_;
    std::unique_ptr<TestWorld> tw_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::vector<nlohmann::ordered_json> events_;
};

}  // namespace sl::test
