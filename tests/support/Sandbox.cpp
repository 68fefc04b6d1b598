/*
 * Builds a world, loads a level into it and drives it with script lines, so that tests can act
 * through taps and then look at the game's objects directly. The constructor records the world's
 * events from before the load, and the sound and event lookups read from that record. Characters
 * are found through the global PlayerManager, tiles by their position.
 */
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include "app/Drivers.h"
#include "app/Script.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "platform/Device.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"

namespace sl::test {

Sandbox::Sandbox(const std::string& scene, int checkpoint, int worldNumber, int level, bool settle,
                 const std::string& locale) {
    // Registered before the load so that events raised during it are kept too. It captures this,
    // so the sandbox must stay where it was built.
    world().events().addListener([this](const nlohmann::ordered_json& e) { events_.push_back(e); });
    world().launch().checkpoint = checkpoint;
    world().launch().world = worldNumber;
    world().launch().level = level;
    if (!locale.empty()) world().system<Device>().setLocale(locale);
    if (worldNumber > 0) {
        // The catalogue comes from the menus and stays across the loads.
        std::string why;
        EXPECT_NE(spawnPrefab(world(), "managers/levels", nullptr, why), nullptr) << why;
    }
    const std::string error = world().scenes().loadNow(scene);
    EXPECT_EQ(error, "");
    runner_ = std::make_unique<HeadlessRunner>(world(), 1.0f / 60.0f);
    addGameScriptCommands(*runner_);
    // The characters settle and taps open after half a second.
    if (settle) run({"wait 1", "wait-still 10"});
}

void Sandbox::run(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    const std::string error = runner_->run(parseScript(text));
    // An ASSERT leaves only this function: the calling test is marked as failed but carries on
    // with its next line.
    ASSERT_EQ(error, "") << log();
    ASSERT_FALSE(runner_->timedOut()) << "a wait-still ran out\n" << log();
}

Player& Sandbox::player(int n) {
    // The character's number is the index itself, with no shift, unlike in the state probe's list.
    return *PlayerManager::Instance->player[static_cast<size_t>(n)];
}

WaypointGlobals& Sandbox::tileAt(const Vec3& p) {
    for (WaypointGlobals* g : world().findObjectsOfType<WaypointGlobals>(true))
        if (distance(g->transform().position(), p) < 0.05f) return *g;
    // Marks the test as failed, then returns some other tile because a reference has to refer to
    // something.
    ADD_FAILURE() << "no tile at " << p.x << " " << p.y << " " << p.z;
    return *world().findObjectOfType<WaypointGlobals>(true);
}

Waypoint& Sandbox::optionAt(const Vec3& p, size_t index) {
    return *tileAt(p).waypointOptions.at(index);
}

Vec3 Sandbox::tileOf(int n) {
    Player& p = player(n);
    // A character without a tile gives (-99, -99, -99), which matches no tile the tests expect.
    return p.currentWaypoint ? p.currentWaypoint->transform().position() : Vec3(-99);
}

std::vector<std::string> Sandbox::sounds() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.value("kind", "") == "soundStarted") out.push_back(e.value("path", ""));
    return out;
}

nlohmann::ordered_json Sandbox::lastEvent(const std::string& kind) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->value("kind", "") == kind) return *it;
    return nullptr;
}

}  // namespace sl::test
