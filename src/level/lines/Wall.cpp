// A blocker: a thin wall on the edge between two neighbouring tiles, or a box of any shape.
#include <cmath>

#include "level/LineKinds.h"

namespace sl {

namespace {

// Exactly one form is accepted. Giving both or neither makes the two flags equal, and half a box,
// such as "size" alone, fails the second test.
void check(const LineCheck& c) {
    const Fields& f = c.line.fields;
    const bool between = f.has("between"), box = f.has("at") || f.has("size");
    if (between == box || (box && !(f.has("at") && f.has("size"))))
        return c.fault("a wall stands \"between\" two tiles, or is a box with \"at\" and \"size\"");
    if (!between) return;
    const std::vector<std::string> ends = f.names("between");
    if (ends.size() != 2) return c.fault("between: a wall stands between two tiles");
    const LevelFile::Tile* a = c.level.tile(ends[0]);
    const LevelFile::Tile* b = c.level.tile(ends[1]);
    // With a tile not found there are no two positions to compare, so the check ends here.
    if (!a || !b) return;
    const Vec3 d = b->at - a->at;
    // The offsets must add up to 1 along a single axis, within 0.01. (1, 0, 0) passes; (0.5, 0,
    // 0.5) also adds up to 1 but fails the last clause as a diagonal.
    const bool neighbours = std::abs(d.y) < 0.01f &&
                            std::abs(std::abs(d.x) + std::abs(d.z) - 1) < 0.01f &&
                            (std::abs(d.x) < 0.01f || std::abs(d.z) < 0.01f);
    if (!neighbours)
        c.fault("a wall stands between neighbours at one height, not between \"" + a->name +
                "\" and \"" + b->name + "\"");
}

void build(const LineBuild& c) {
    const Fields& f = c.line.fields;
    // These values stand for a box and are replaced below when the wall is given by two tiles.
    Vec3 at = f.vector("at"), size = f.vector("size");
    if (const std::vector<std::string> ends = f.names("between"); ends.size() == 2) {
        // On the edge between the two tiles, thin across it, one unit high.
        const Vec3 a = c.level.tile(ends[0])->at, b = c.level.tile(ends[1])->at;
        // Tiles at (0, 0, 0) and (1, 0, 0) give a centre of (0.5, 0.5, 0) and a size of (0.1, 1,
        // 1). The half unit up rests the box's base at the tiles' height.
        at = 0.5f * (a + b) + Vec3(0, 0.5f, 0);
        size = std::abs(b.x - a.x) > std::abs(b.z - a.z) ? Vec3(0.1f, 1, 1) : Vec3(1, 1, 0.1f);
    }
    c.objects.push_back({{"id", c.line.name},
                         {"name", c.line.name},
                         {"layer", "Blocker"},
                         {"position", vecDoc(at)},
                         {"components", nlohmann::json::array(
                                            {{{"type", "BoxCollider"}, {"size", vecDoc(size)}}})}});
}

}  // namespace

LineKind wallLines() {
    using T = FieldType;
    return {"wall",
            "a wall",
            {{"between", T::Tiles},
             {"at", T::Vector, nullptr, false, -1000, 1000},
             {"size", T::Vector, nullptr, false, 0, 1000}},
            nullptr,
            check,
            build};
}

}  // namespace sl
