/*
 * Turns short descriptions of tiles into a board the search can run on, and turns the routes it
 * finds back into strings a test can compare. The free functions write the JSON text; TestBoard
 * parses it, builds it into its own world and remembers the tile ids in file order. Lookups go
 * from id and option number to a waypoint, while printing goes the other way by trying the known
 * ids. The search helpers chain the two: ids in, search, route text out.
 */
#include "board/BoardSupport.h"

#include "board/PlayerStates.h"
#include "platform/Registry.h"

namespace sl::test {

namespace {
// std::to_string writes six decimals, so the trailing zeros go first and then a point left bare:
// 0.5 becomes 0.500000 and then 0.5, and 10 becomes 10.000000, 10. and then 10. The point stops
// the erasing, so zeros in front of it stay.
std::string number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

// The strings are pasted in unescaped, so options and extra must already be valid JSON.
std::string tile(const std::string& id, float x, float y, float z, const std::string& options,
                 const std::string& extra) {
    return "{\"id\": \"" + id + "\", \"position\": [" + number(x) + ", " + number(y) + ", " +
           number(z) + "], \"options\": " +
           (options.empty() ? std::string("[{\"type\": \"Generic\"}]") : options) +
           (extra.empty() ? "" : ", " + extra) + "}";
}

// The rest lands right after the closing bracket of the tiles, so it has to bring its own leading
// comma.
std::string board(const std::vector<std::string>& tiles, const std::string& rest) {
    std::string out = "{\"format\": \"board-1\", \"tiles\": [";
    for (size_t i = 0; i < tiles.size(); ++i)
        out += (i ? ", " : "") + tiles[i];
    return out + "]" + rest + "}";
}

// EXPECT is used because the ASSERT macros return from the function, which a constructor does not
// allow. The text is parsed a second time only to collect the ids.
TestBoard::TestBoard(const std::string& json) {
    std::string error;
    EXPECT_TRUE(file_.parse(json, "board", world_.registry(), error)) << error;
    EXPECT_TRUE(file_.build(world_.world(), error)) << error;
    const Json j = Json::parse(json);
    for (const auto& t : j["tiles"])
        ids_.push_back(t["id"].get<std::string>());
}

// An unknown id or option fails the test but still returns null, and the test runs on.
Waypoint* TestBoard::operator()(const std::string& id, int option) const {
    Waypoint* w = file_.option(id, option);
    EXPECT_NE(w, nullptr) << id << "." << option;
    return w;
}

WaypointGlobals& TestBoard::globals(const std::string& id) const {
    return *(*this)(id)->globals;
}

// Options are tried from 0 up to the first null. A waypoint that was not in the board text, such
// as one a test adds later as a new tile, prints as a question mark.
std::string TestBoard::name(const Waypoint* w) const {
    for (const std::string& id : ids_)
        for (int k = 0; Waypoint* o = file_.option(id, k); ++k)
            if (o == w) return k == 0 ? id : id + "." + std::to_string(k);
    return "?";
}

std::string TestBoard::names(const std::vector<Ref<Waypoint>>& list) const {
    std::string out;
    for (const auto& w : list)
        out += (out.empty() ? "" : " ") + name(w.get());
    return out;
}

// The move method is read from the waypoint, not from the route, so it shows what is stored there
// at the time of the call. The first entry is the start, which no move led to.
std::string TestBoard::describe(const std::vector<Ref<Waypoint>>& path) const {
    const EnumInfo* states = world_.registry().findEnum(typeid(PlayerStates));
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        out += (i ? " " : "") + name(path[i].get());
        if (i > 0) out += "/" + states->nameOf(static_cast<int>(path[i]->moveMethod));
    }
    return out;
}

std::string TestBoard::findPath(const std::string& from, const std::string& to, int player,
                                int fromOption, int toOption) {
    return describe(
        pathfinder().FindPath((*this)(from, fromOption), (*this)(to, toOption), player));
}

std::string TestBoard::findPathToEmptyTile(const std::string& from, int player, int fromOption) {
    return describe(pathfinder().FindPathToEmptyTile((*this)(from, fromOption), player));
}

}  // namespace sl::test
