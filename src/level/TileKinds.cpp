/*
 * Holds the table of tile kinds and the code that joins a tile to the others its fields name.
 * Checks report faults on the tile's own line and return quietly when a named tile is not found.
 * Builds write into the tile's prefab instance or append extra objects, and they dereference the
 * same lookups without testing them, so they need a level whose names and kinds have been checked.
 * Links name tiles through tileObjectId, which reads the same table to find the tile inside its
 * prefab.
 */
#include "level/TileKinds.h"

#include <cmath>

#include "level/LineKinds.h"

namespace sl {

namespace {

using Doc = nlohmann::json;

// A reference to option `index` of a tile.
Doc option(const std::string& objectId, int index) {
    // The index is stored as an unsigned JSON number, as the 0u of the controls lines is.
    return Doc{
        {"id", objectId}, {"component", "Waypoint"}, {"index", static_cast<unsigned>(index)}};
}

// The fields a tile's instance overrides, on its tile object.
Doc& tileOverrides(const LevelFile::Tile& t, Doc& instance) {
    // The operator[] calls create what is absent, so callers can write straight into the result.
    // It refers into the instance, which must outlive it.
    const TileKind* kind = findTileKind(t.kind);
    const std::string inner = kind && *kind->tileObject ? kind->tileObject : "";
    return instance["overrides"][inner];
}

// Whole tile steps apart along the ground: how many, and at which height difference.
struct Step {
    int across = 0;  // |dx| + |dz|, rounded to whole steps
    float rise = 0;
};
// Only x and z are rounded; the height difference stays exact so that callers can apply their own
// tolerance. From (0, 0, 0) to (1, 1.5, 1) gives across 2 and rise 1.5, so across 1 means a side
// neighbour, not a diagonal one.
Step stepBetween(const Vec3& a, const Vec3& b) {
    const float dx = std::round(b.x - a.x), dz = std::round(b.z - a.z);
    return {static_cast<int>(std::abs(dx) + std::abs(dz)), b.y - a.y};
}

void checkLadderFoot(const KindContext& c) {
    const LevelFile::Tile* top = c.level.tile(c.tile.own.text("top"));
    if (!top) return;
    if (top->kind != "ladderTop")
        return c.fault("its top \"" + top->name + "\" is a " + top->kind +
                       " tile, not a ladderTop");
    const Step s = stepBetween(c.tile.at, top->at);
    // A foot at (2, 0, 3) with its top at (3, 2, 3) passes with across 1 and rise 2. A rise of
    // 1.5, or a top below the foot, is a fault, because buildLadderFoot picks the ladder prefab by
    // a whole number of levels.
    if (s.across != 1 || (std::abs(s.rise - 1) > 0.01f && std::abs(s.rise - 2) > 0.01f))
        c.fault("its top \"" + top->name + "\" is not 1 or 2 up and one step away");
}

// A top has no field naming its foot, so the feet are found by scanning the level. There must be
// exactly one, as buildLadderTop links back to a single foot.
void checkLadderTop(const KindContext& c) {
    int feet = 0;
    for (const auto& t : c.level.tiles)
        if (t.kind == "ladderFoot" && t.own.text("top") == c.tile.name) ++feet;
    if (feet == 0) c.fault("no ladderFoot names this ladder top as its top");
    if (feet > 1) c.fault("two ladder feet name this ladder top as their top");
}

void checkPortal(const KindContext& c) {
    const LevelFile::Tile* other = c.level.tile(c.tile.own.text("to"));
    if (!other) return;
    // This must come before the pair test below, which a portal naming itself would pass.
    if (other == &c.tile) return c.fault("the portal leads to itself");
    if (other->kind != "portal")
        return c.fault("it leads to \"" + other->name + "\", a " + other->kind +
                       " tile, not a portal");
    // Both directions must agree, since each portal builds only its own outgoing link.
    if (other->own.text("to") != c.tile.name)
        c.fault("its pair \"" + other->name + "\" leads to \"" + other->own.text("to") +
                "\", not back here");
}

void checkCollapseBridge(const KindContext& c) {
    const LevelFile::Tile* from = c.level.tile(c.tile.own.text("from"));
    const LevelFile::Tile* to = c.level.tile(c.tile.own.text("to"));
    if (!from || !to) return;
    for (const LevelFile::Tile* end : {from, to}) {
        const Step s = stepBetween(c.tile.at, end->at);
        if (s.across != 1 || std::abs(s.rise) > 0.01f)
            return c.fault("its end \"" + end->name + "\" is not a neighbour at its height");
    }
    // The sum of the offsets to both ends, which cancels only when they are opposite. For a bridge
    // at (2, 0, 2), ends at (1, 0, 2) and (3, 0, 2) give 0, while (1, 0, 2) and (2, 0, 3) give x
    // -1 and z 1, a fault. Naming one tile as both ends fails too. Height is left out because the
    // loop has already bounded it.
    const Vec3 across = from->at + to->at - 2.0f * c.tile.at;
    if (std::abs(across.x) > 0.01f || std::abs(across.z) > 0.01f)
        c.fault("its ends \"" + from->name + "\" and \"" + to->name +
                "\" are not on opposite sides");
}

// Makes the upward link and the ladder object itself; buildLadderTop makes the link back down.
void buildLadderFoot(const KindContext& c, Doc& instance, std::vector<Doc>& extra) {
    const LevelFile::Tile* top = c.level.tile(c.tile.own.text("top"));
    tileOverrides(c.tile, instance)["components"]["Waypoint"]["linkedWaypoint"] =
        option(tileObjectId(*top), 0);
    // The ladder stands half a step towards its top, half way up.
    const Vec3 d = top->at - c.tile.at;
    // Rounding absorbs the 0.01 that the check tolerates, leaving 1 or 2 for the prefab's name.
    const int levels = static_cast<int>(std::round(d.y));
    const Vec3 horizontal(std::round(d.x), 0, std::round(d.z));
    const Vec3 at = c.tile.at + 0.5f * horizontal + Vec3(0, 0.5f * levels, 0);
    // The arguments are x then z, so a top towards +z gives 0 degrees and one towards +x gives 90.
    // With the foot at (2, 0, 3) and the top at (3, 2, 3), the ladder stands at (2.5, 1, 3) with
    // yaw 90.
    const float yaw = std::atan2(horizontal.x, horizontal.z) * 180.0f / 3.14159265f;
    const std::string name =
        c.tile.own.text("middle").empty() ? c.tile.name + "_ladder" : c.tile.own.text("middle");
    // For two levels this gives "tiles/Ladder2" with tap set and "tiles/Ladder2Rungs" without it.
    Doc ladder{{"prefab",
                "tiles/Ladder" + std::to_string(levels) + (c.tile.own.flag("tap") ? "" : "Rungs")},
               {"id", name},
               {"name", name},
               {"position", vecDoc(at)}};
    if (std::abs(yaw) > 0.01f) ladder["rotation"] = vecDoc({0, std::round(yaw), 0});
    // Only a tappable ladder gets the component that knows its two ends.
    if (c.tile.own.flag("tap"))
        ladder["overrides"][""]["components"]["LadderMiddle"] = {
            {"upperWaypoint", tileObjectId(*top)}, {"lowerWaypoint", tileObjectId(c.tile)}};
    extra.push_back(std::move(ladder));
}

void buildLadderTop(const KindContext& c, Doc& instance, std::vector<Doc>&) {
    for (const auto& t : c.level.tiles)
        if (t.kind == "ladderFoot" && t.own.text("top") == c.tile.name) {
            // The first foot found wins, which is the only one once checkLadderTop has passed.
            tileOverrides(c.tile, instance)["components"]["Waypoint"]["linkedWaypoint"] =
                option(tileObjectId(t), 0);
            return;
        }
}

void buildPortal(const KindContext& c, Doc& instance, std::vector<Doc>&) {
    Doc& portal = instance["overrides"]["portal"];
    portal["name"] =
        c.tile.own.text("portal").empty() ? c.tile.name + "_portal" : c.tile.own.text("portal");
    // The target is the inner object of the other portal's instance: "to" naming B gives
    // "B/portal". The optional "portal" field changes only the display name, not this id.
    portal["components"]["Waypoint"]["linkedWaypoint"] =
        option(c.tile.own.text("to") + "/portal", 0);
}

void buildLever(const KindContext& c, Doc& instance, std::vector<Doc>&) {
    Doc& lever = tileOverrides(c.tile, instance)["components"]["Lever"];
    lever["myCheckpoint"] = c.tile.own.text("stage");
    Doc controls = Doc::array();
    // The controls lines name their lever, not the other way round, so the list is gathered by
    // scanning them. With none, the key is left out.
    for (const LevelFile::Line* l : c.level.linesOf("controls"))
        if (l->fields.text("lever") == c.tile.name) controls.push_back(l->name);
    if (!controls.empty()) lever["leverControlled"] = std::move(controls);
}

void buildCollapseBridge(const KindContext& c, Doc& instance, std::vector<Doc>&) {
    // The instance takes a suffixed name so that the inner tile can carry the tile's plain name.
    instance["name"] = c.tile.name + "_bridge";
    tileOverrides(c.tile, instance)["name"] = c.tile.name;
    instance["overrides"][""]["components"]["CollapseBridge"] = {
        {"waypointStart", tileObjectId(*c.level.tile(c.tile.own.text("from")))},
        {"waypointEnd", tileObjectId(*c.level.tile(c.tile.own.text("to")))},
        {"stopTarget", tileObjectId(*c.level.tile(c.tile.own.text("to")))}};
}

// The characters' own colours (their bodies' colours), until colour profiles tint the beams.
const char* characterColour(int n) {
    static const char* colours[] = {"#ffffff", "#3fbf4f", "#3f6fdf", "#f08a2a"};
    // An owner outside 1 to 3 falls back to entry 0, white, instead of reading past the array.
    return colours[n >= 1 && n <= 3 ? n : 0];
}

void buildLaserBridge(const KindContext& c, Doc& instance, std::vector<Doc>&) {
    Doc& components = tileOverrides(c.tile, instance)["components"];
    components["WaypointGlobals"]["playerSpecificTile"] = c.tile.own.integer("owner");
    components["LaserPlatform"]["myCheckpoint"] = c.tile.own.text("stage");
    const char* colour = characterColour(c.tile.own.integer("owner"));
    // Each entry pairs a position along the line with a value. Equal values at 0 and 1 make the
    // beam one solid, opaque colour.
    components["LineRenderer"]["colorGradient"] = {
        {"colors", Doc::array({Doc::array({0, colour}), Doc::array({1, colour})})},
        {"alphas", Doc::array({Doc::array({0, 1}), Doc::array({1, 1})})}};
}

}  // namespace

const std::vector<TileKind>& tileKinds() {
    using T = FieldType;
    const FieldSpec stage{"stage", T::Checkpoint, nullptr, true};
    // Built once, on the first call, so the pointers findTileKind hands out stay valid. A null
    // check or build means the kind needs no such step. The order here is also the order of the
    // names in tileKindNames.
    static const std::vector<TileKind> kinds = {
        {"plain", "tiles/Plain", true, {}, "", nullptr, nullptr},
        {"ladderFoot",
         "tiles/LadderFoot",
         true,
         {{"top", T::Tile, nullptr, true}, {"middle", T::Made}, {"tap", T::Bool, true}},
         "",
         checkLadderFoot,
         buildLadderFoot},
        {"ladderTop", "tiles/LadderTop", true, {}, "", checkLadderTop, buildLadderTop},
        {"portal",
         "tiles/Portal",
         true,
         {{"to", T::Tile, nullptr, true}, {"portal", T::Made}},
         "",
         checkPortal,
         buildPortal},
        {"lever", "tiles/Lever", true, {stage}, "", nullptr, buildLever},
        {"collapseBridge",
         "tiles/CollapseBridge",
         false,
         {{"from", T::Tile, nullptr, true}, {"to", T::Tile, nullptr, true}},
         "tile",
         checkCollapseBridge,
         buildCollapseBridge},
        {"laserBridge",
         "tiles/LaserBridge",
         false,
         {{"owner", T::Character, nullptr, true}, stage},
         "",
         nullptr,
         buildLaserBridge},
        {"elevator", "tiles/Elevator", true, {}, "", nullptr, nullptr},
        {"doorButton", "tiles/DoorButton", true, {}, "", nullptr, nullptr},
        {"runeButton", "tiles/RuneButton", true, {}, "", nullptr, nullptr},
        {"weightedLift", "tiles/WeightedLift", true, {}, "", nullptr, nullptr},
        {"spinPlatform", "tiles/SpinPlatform", true, {}, "", nullptr, nullptr},
    };
    return kinds;
}

// The match is exact, including case, and an unknown name gives null.
const TileKind* findTileKind(std::string_view name) {
    for (const TileKind& k : tileKinds())
        if (name == k.name) return &k;
    return nullptr;
}

std::string tileKindNames() {
    std::string out;
    for (const TileKind& k : tileKinds())
        out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

std::string tileObjectId(const LevelFile::Tile& tile) {
    const TileKind* kind = findTileKind(tile.kind);
    // A collapseBridge tile named b1 gives "b1/tile". A tile of unknown kind keeps its plain name.
    return kind && *kind->tileObject ? tile.name + "/" + kind->tileObject : tile.name;
}

std::string columnMesh(float height) {
    static const char* meshes[] = {"Tile", "TileTall1", "TileTall2"};
    const float level = std::round(height);
    // The range test must come before the index below. A height of 1.004 gives "TileTall1", while
    // 1.5 and 3 give no mesh.
    if (std::abs(height - level) > 0.01f || level < 0 || level > 2) return "";
    return meshes[static_cast<int>(level)];
}

}  // namespace sl
