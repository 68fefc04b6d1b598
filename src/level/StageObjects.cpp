/*
 * Builds the scene objects for a level's checkpoints, together with the pads, runes, door and door
 * pieces that belong to them. addStageObjects goes through the checkpoints in order and chooses by
 * mode: a door checkpoint with a door becomes one door object holding its pads and pieces as
 * children, and any other becomes a plain object followed by its pads. The parts refer to one
 * another by id, so each id must be composed the same way wherever it is used. Tiles named by a
 * checkpoint are dereferenced without a test, so the level must already have passed its checks.
 */
#include "level/StageObjects.h"

#include <cmath>

#include "level/TileKinds.h"

namespace sl {

namespace {

using Doc = nlohmann::json;

Doc vec(const Vec3& v) {
    return Doc::array({v.x, v.y, v.z});
}

Doc ref(const std::string& id, const char* component) {
    return Doc{{"id", id}, {"component", component}};
}

Doc firstOption(const LevelFile::Tile& t) {
    return Doc{{"id", tileObjectId(t)}, {"component", "Waypoint"}, {"index", 0u}};
}

// The rune checkpoint or the exit door whose tiles carry pads by their kind.
const LevelFile::Checkpoint* padCheckpoint(const LevelFile& level, const LevelFile::Tile& t,
                                           int& player) {
    // Other kinds get no pad from here. On a null result `player` is left untouched, so it may be
    // used only after a match.
    if (t.kind != "runeButton" && t.kind != "doorButton") return nullptr;
    for (const auto& c : level.checkpoints)
        for (size_t i = 0; i < c.start.size(); ++i)
            if (c.start[i] == t.name) {
                // Player numbers follow the order of the start tiles: the third tile gives 3. On a
                // shared checkpoint every tile gives 0.
                player = c.shared ? 0 : static_cast<int>(i) + 1;
                return &c;
            }
    return nullptr;
}

bool hasButtonLine(const LevelFile& level, const std::string& tile) {
    for (const auto& b : level.buttons)
        if (b.on == tile) return true;
    return false;
}

const LevelFile::Door* doorOf(const LevelFile& level, const LevelFile::Checkpoint& c) {
    for (const auto& d : level.doors)
        if (d.stage == c.name) return &d;
    return nullptr;
}

// A point of the level in the door's frame (its position and yaw).
Vec3 inDoorFrame(const LevelFile::Door& d, const Vec3& p) {
    // The turn is in degrees and the trigonometric functions take radians. With a turn of 90, a
    // point one unit along +x from the door comes out as (0, 0, 1), straight ahead of it.
    const float a = static_cast<float>(d.turn) * 3.14159265f / 180.0f;
    const Vec3 v = p - d.at;
    // The inverse of the yaw: forward (sin a, 0, cos a), right (cos a, 0, -sin a).
    return {v.x * std::cos(a) - v.z * std::sin(a), v.y, v.x * std::sin(a) + v.z * std::cos(a)};
}

// Both the rune object and the pad that refers to it take their id from here; for a checkpoint "c"
// and player 2 it is "c_rune2".
std::string runeId(const LevelFile::Checkpoint& c, int n) {
    return c.name + "_rune" + std::to_string(n);
}

Doc waypointsOf(const LevelFile& level, const LevelFile::Checkpoint& c) {
    Doc out = Doc::array();
    // The order of the start tiles is kept, and it is the same order from which the player numbers
    // are counted.
    for (const auto& s : c.start)
        out.push_back(tileObjectId(*level.tile(s)));
    return out;
}

// `at` is relative to whatever the pad is put under: the door's frame for a door's child, level
// coordinates for an object of its own. Both callers first make sure that the tile has a pad by
// its kind, since kindPadId would otherwise give an empty id.
Doc pad(const LevelFile& level, const LevelFile::Tile& t, const LevelFile::Checkpoint& c, int n,
        const Vec3& at) {
    const bool door = t.kind == "doorButton";
    Doc fields{{"player", n}, {"myWaypointGlobals", tileObjectId(t)}, {"myCheckpoint", c.name}};
    // Pad and rune point at each other: this is one direction, and myButton in addRunes is the
    // other.
    if (!door) fields["rune"] = ref(runeId(c, n), "Rune");
    (void)level;
    return {
        {"prefab", door ? "level/DoorPad" : "level/RunePad"},
        {"id", kindPadId(level, t)},
        {"name", t.name + "_pad"},
        {"position", vec(at)},
        {"overrides",
         {{"",
           {{"components", {{door ? "GroundButtonDoor" : "GroundButtonCheckpoint", fields}}}}}}}};
}

// Three runes over the pads, each flying to a target above and behind its pad.
void addRunes(const LevelFile& level, const LevelFile::Checkpoint& c, Doc& checkpoint) {
    Doc runes = Doc::array(), children = Doc::array();
    // At most three runes are made, even with more start tiles; with fewer tiles there are fewer
    // runes.
    for (size_t i = 0; i < c.start.size() && i < 3; ++i) {
        const int n = static_cast<int>(i) + 1;
        const LevelFile::Tile& t = *level.tile(c.start[i]);
        const std::string id = runeId(c, n), target = c.name + "_target" + std::to_string(n);
        runes.push_back(ref(id, "Rune"));
        children.push_back(
            {{"prefab", "level/Rune"},
             {"id", id},
             {"name", id},
             {"position", vec(t.at + Vec3(0, 1.1f, 0))},
             {"overrides",
              {{"",
                {{"components",
                  {{"Rune",
                    {{"player", n},
                     {"runeTarget", target},
                     {"myButton", ref(kindPadId(level, t), "GroundButtonCheckpoint")},
                     {"myWaypoint", firstOption(t)}}}}}}}}}});
        // For a tile at (2, 0, 4) the rune starts at (2, 1.1, 4) and its target is at (2, 2.6,
        // 5.6). These are level coordinates, which fit because the parent checkpoint object is
        // given no position or rotation of its own.
        children.push_back(
            {{"prefab", "level/RuneTarget"},
             {"id", target},
             {"name", target},
             {"position", vec(t.at + Vec3(0, 2.6f, 1.6f))},
             {"overrides",
              {{"", {{"components", {{"RuneTarget", {{"myParent", ref(id, "Rune")}}}}}}}}}});
    }
    // Entry 0 is the checkpoint component, which addStageObjects must have put there before this
    // call.
    Doc& cp = checkpoint["components"][0];
    cp["runes"] = std::move(runes);
    cp["checkpointComplete"] = "event:/SFX/InGame/Checkpoint Complete";
    cp["CheckpointRunes"] = ref(c.name, "CheckpointRunes");
    checkpoint["children"] = std::move(children);
}

// A checkpoint line's messages are those of the stage that starts on its tiles; the game queues
// them from the checkpoint that stage ends at, when that one becomes the goal.
Doc stageMessages(const LevelFile& level, const LevelFile::Checkpoint& c) {
    // The match is by address, so `c` must be an element of level.checkpoints and not a copy. With
    // checkpoints A, B and C, B carries A's messages and C carries B's, while A gets an empty
    // list.
    Doc out = Doc::array();
    for (size_t i = 1; i < level.checkpoints.size(); ++i)
        if (&level.checkpoints[i] == &c)
            for (const auto& m : level.checkpoints[i - 1].messages)
                out.push_back(ref(m, "UIMessage"));
    return out;
}

// The door stands on its checkpoint's object: the door checkpoint, its pads and its pieces.
Doc door(const LevelFile& level, const LevelFile::Checkpoint& c, const LevelFile::Door& d) {
    Doc children = Doc::array(), pieces = Doc::array();
    for (size_t i = 0; i < c.start.size(); ++i) {
        const LevelFile::Tile& t = *level.tile(c.start[i]);
        int n = 0;
        // A tile with a button line of its own is passed over, the same condition under which
        // kindPadId gives no id. The pad is a child of the door, so its level position is
        // converted to the door's frame.
        if (padCheckpoint(level, t, n) && !hasButtonLine(level, t.name))
            children.push_back(pad(level, t, c, n, inDoorFrame(d, t.at)));
    }
    for (const auto& p : level.pieces) {
        if (p.in != d.name) continue;
        // The grid stands on the door's face, a unit a cell, its first row a unit up.
        const Vec3 at(static_cast<float>(p.column) - 0.5f * static_cast<float>(d.columns - 1),
                      1.2f + static_cast<float>(p.row), 0.5f);
        Doc fields{{"startRotation", Doc::array({0, -p.turn, 0})}};
        // The field is written only for fixed pieces; for the others the prefab's own setting
        // stands.
        if (p.fixed) fields["canRotate"] = false;
        // Power above 0 makes the piece a stone: it gains a colour and a chamber, and below it
        // uses the stone prefab whatever its shape says.
        if (p.power > 0) {
            fields["stoneColor"] = p.power;
            fields["fillChamber"] = p.chamber;
        }
        if (!p.from.empty())
            if (const LevelFile::Tile* from = level.tile(p.from))
                fields["myWaypoint"] = firstOption(*from);
        // The door's list holds references and the children hold the objects themselves, so both
        // must use the piece's name as id.
        pieces.push_back(ref(p.name, "DoorPiece"));
        children.push_back({{"prefab", p.power > 0 ? std::string("door/Stone") : "door/" + p.shape},
                            {"id", p.name},
                            {"name", p.name},
                            {"position", vec(at)},
                            {"rotation", Doc::array({-90, 0, 0})},
                            {"overrides", {{"", {{"components", {{"DoorPiece", fields}}}}}}}});
    }
    // The door object takes the checkpoint's name as its id, not the door's own, so references to
    // the checkpoint, such as those from its pads, lead here.
    Doc out{{"prefab", "level/Door"},
            {"id", c.name},
            {"name", c.name},
            {"position", vec(d.at)},
            {"components", Doc::array({{{"type", "CheckpointDoor"},
                                        {"checkpointMode", c.mode},
                                        {"waypoints", waypointsOf(level, c)},
                                        {"messages", stageMessages(level, c)}}})},
            {"overrides", {{"", {{"components", {{"Door", {{"doorPieces", pieces}}}}}}}}},
            {"children", std::move(children)}};
    if (d.turn != 0) out["rotation"] = Doc::array({0, d.turn, 0});
    return out;
}

}  // namespace

// An empty result means that the tile's kind brings no pad, either because no checkpoint starts on
// it or because a button line takes its place. Otherwise a tile "a" gives "a_pad".
std::string kindPadId(const LevelFile& level, const LevelFile::Tile& tile) {
    int n = 0;
    if (!padCheckpoint(level, tile, n) || hasButtonLine(level, tile.name)) return "";
    return tile.name + "_pad";
}

void addStageObjects(const LevelFile& level, Doc& objects) {
    for (const auto& c : level.checkpoints) {
        // An exit door checkpoint for which no door names its stage leaves this null and is built
        // below as a plain object, still with the CheckpointDoor component.
        const LevelFile::Door* d = c.mode == "exitDoor" ? doorOf(level, c) : nullptr;
        if (d) {
            objects.push_back(door(level, c, *d));
            // door() has already made the pads as children; going on would add them a second time.
            continue;
        }
        const char* type = c.mode == "runes"      ? "CheckpointRunes"
                           : c.mode == "exitDoor" ? "CheckpointDoor"
                                                  : "Checkpoint";
        Doc checkpoint{{"id", c.name},
                       {"name", c.name},
                       {"components", Doc::array({{{"type", type},
                                                   {"checkpointMode", c.mode},
                                                   {"waypoints", waypointsOf(level, c)},
                                                   {"messages", stageMessages(level, c)}}})}};
        // The runes must be added before the object is moved into the list, since `checkpoint` is
        // given up there.
        if (c.mode == "runes") addRunes(level, c, checkpoint);
        objects.push_back(std::move(checkpoint));
        for (const auto& s : c.start) {
            const LevelFile::Tile& t = *level.tile(s);
            int n = 0;
            // The first test leaves out tiles without a pad of their kind, and the second call is
            // there to fill in the player number.
            if (!kindPadId(level, t).empty() && padCheckpoint(level, t, n))
                objects.push_back(pad(level, t, c, n, t.at));
        }
    }
}

}  // namespace sl
