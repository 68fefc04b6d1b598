// The sandbox level (or another level) driven through the headless runner: taps only, as a
// finger would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "platform/Math.h"
#include "support/TestWorld.h"

namespace sl {
class Player;
class Waypoint;
class WaypointGlobals;
}  // namespace sl

namespace sl::test {

class Sandbox {
public:
    // A level (the sandbox unless named), started at a checkpoint (-1: the level's own start),
    // as the catalogue's level `level` of world `world` when both are given (the catalogue is
    // made for it then, its save file in the test's data folder), on a device set to `locale`
    // when one is given. Unless told not to settle, the run starts once the characters have
    // settled (a second in).
    explicit Sandbox(const std::string& scene = "Sandbox", int checkpoint = -1, int world = 0,
                     int level = 0, bool settle = true, const std::string& locale = "");
    World& world() { return tw_.world(); }
    HeadlessRunner& runner() { return *runner_; }

    // Runs script lines ("tap-tile 1 0 0", "wait-still 20", ...); fails the test on an error.
    void run(const std::vector<std::string>& lines);
    Player& player(int n);
    WaypointGlobals& tileAt(const Vec3& p);
    Waypoint& optionAt(const Vec3& p, size_t index = 0);
    Vec3 tileOf(int n);                       // position of character n's current tile
    std::vector<std::string> sounds() const;  // paths of the sounds started so far
    // The last event of that kind so far (null when there is none).
    nlohmann::ordered_json lastEvent(const std::string& kind) const;
    std::string log() const { return tw_.logText(); }
    std::string tempDir() const { return tw_.tempDir(); }

private:
    TestWorld tw_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::vector<nlohmann::ordered_json> events_;
};

}  // namespace sl::test
