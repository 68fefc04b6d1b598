// Small boards for the search tests: written as board files (the format the path query tool
// reads) and built into a fresh test world.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/tools/BoardFile.h"
#include "board/Pathfinder.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "support/TestWorld.h"

namespace sl::test {

// One tile entry. `options` is the JSON list of options (default: one Generic option);
// `extra` more fields of the tile, such as "\"playerUsing\": 2".
std::string tile(const std::string& id, float x, float y, float z, const std::string& options = "",
                 const std::string& extra = "");
// A board of the given tiles; `rest` adds top-level entries (", \"blockers\": [...]").
std::string board(const std::vector<std::string>& tiles, const std::string& rest = "");

class TestBoard {
public:
    explicit TestBoard(const std::string& json);

    Waypoint* operator()(const std::string& id, int option = 0) const;
    WaypointGlobals& globals(const std::string& id) const;
    Pathfinder& pathfinder() const { return file_.pathfinder(); }
    World& world() { return world_.world(); }
    BoardFile& file() { return file_; }

    // "a b/Walking c.1/LadderUp1": tile ids (".k" for option k > 0), each entry after the
    // first with its stored move method; "" for an empty route.
    std::string describe(const std::vector<Ref<Waypoint>>& path) const;
    // The tile ids of a list of options, as above but without methods.
    std::string names(const std::vector<Ref<Waypoint>>& list) const;

    std::string findPath(const std::string& from, const std::string& to, int player,
                         int fromOption = 0, int toOption = 0);
    std::string findPathToEmptyTile(const std::string& from, int player, int fromOption = 0);

private:
    std::string name(const Waypoint* w) const;
    mutable TestWorld world_;
    BoardFile file_;
    std::vector<std::string> ids_;
};

}  // namespace sl::test
