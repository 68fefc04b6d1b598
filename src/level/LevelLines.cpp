// The kinds of line every level is made of, each read by a reader of its own into LevelFile's
// records (LevelChecks and LevelBuilder know them by those records).
#include <algorithm>
#include <typeinfo>

#include "board/WaypointGlobals.h"
#include "checkpoints/Checkpoint.h"
#include "door/DoorPiece.h"
#include "level/LineKinds.h"
#include "level/TileKinds.h"
#include "platform/Color.h"
#include "platform/ContentPath.h"
#include "platform/JsonReader.h"
#include "platform/Registry.h"
#include "ui/UIMessage.h"

namespace sl {

namespace {

using T = FieldType;

// Joins with ", " for the fault texts: "at", "kind" becomes "at, kind", and no keys give an empty
// string.
std::string list(const std::vector<std::string_view>& keys) {
    std::string out;
    for (const auto& k : keys)
        out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

// The keys a line of `kind` may have (with `more`, a tile kind's own fields).
std::vector<std::string_view> keysOf(const char* key, const FieldSpecs& fields,
                                     const FieldSpecs& more = {}) {
    // The line's own key comes first, as it is also a key of the JSON object. The entries are
    // views of the names in the tables, so the vector must not outlive them.
    std::vector<std::string_view> keys = {key};
    for (const FieldSpecs* specs : {&fields, &more})
        for (const FieldSpec& f : *specs)
            keys.push_back(f.name);
    return keys;
}

// Fails at the first key not in `keys`, with that key as the place. A misspelt optional field
// would otherwise go unnoticed and its default be used.
bool onlyKeys(const LineReader& c, const std::vector<std::string_view>& keys,
              const std::string& what) {
    const Json& j = c.o.json();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            PathScope at(c.r, it.key());
            return c.r.fail("unknown field of " + what + " (fields: " + list(keys) + ")");
        }
    return true;
}

// The keys of the table's entry for `key`.
bool onlyKeysOf(const LineReader& c, const char* key) {
    // Used without a null test, so `key` must be the key of a kind in the table. Tiles do not come
    // this way, since their keys also depend on the tile's kind.
    const LineKind* kind = findLineKind(key);
    return onlyKeys(c, keysOf(key, kind->fields), kind->what);
}

// Reads a required name and holds it to the name rule. `out` is already written when the rule
// fails, so callers must give up the record on false, as the readers below do.
bool name(const LineReader& c, std::string_view key, std::string& out) {
    if (!c.o.required(key, out)) return false;
    PathScope at(c.r, key);
    if (!validName(out)) return c.r.fail(kNameRule);
    return true;
}

// The optional form of `name`: a field left out succeeds with `out` untouched, while one that is
// written must still be a valid name.
bool tileName(const LineReader& c, std::string_view key, std::string& out) {
    if (!c.o.has(key)) return true;
    return name(c, key, out);
}

// Replaces `out` with the names listed under `key`, testing each before it is added. Whether the
// names belong to anything in the level is not asked here.
bool names(const LineReader& c, std::string_view key, std::vector<std::string>& out) {
    out.clear();
    return c.o.each(key, [&](const Json& e) {
        std::string n;
        if (!c.r.read(e, n)) return false;
        if (!validName(n)) return c.r.fail(kNameRule);
        out.push_back(n);
        return true;
    });
}

// Accepts quarter turns from -360 to 360 and stores them as 0, 90, 180 or 270, so that later code
// meets one form of each. The remainder of a negative number is negative in C++, hence the added
// 360: -90 gives 270, and both 360 and -360 give 0.
bool turn(const LineReader& c, int& out) {
    if (!c.o.optional("turn", out, -360, 360)) return false;
    if (out % 90 != 0) {
        PathScope at(c.r, "turn");
        return c.r.fail("a turn is 0, 90, 180 or 270 degrees");
    }
    out = (out % 360 + 360) % 360;
    return true;
}

// A name of a registered enumeration, so that the level and the game share its one list.
template <class E>
bool enumName(const LineReader& c, std::string_view key, std::string& out, const char* what) {
    // A field left out returns true before any lookup, so the record's default is not checked
    // against the enumeration.
    if (!c.o.optional(key, out)) return false;
    if (!c.o.has(key)) return true;
    // An enumeration that is not registered is treated like an unknown name: the line fails, with
    // an empty list of choices. The number found is dropped, since the record keeps the name.
    const EnumInfo* e = c.registry.findEnum(typeid(E));
    int value = 0;
    if (e && e->valueOf(out, value)) return true;
    std::string known;
    if (e)
        for (const auto& [n, v] : e->values)
            known += (known.empty() ? "" : ", ") + n;
    PathScope at(c.r, key);
    return c.r.fail("unknown " + std::string(what) + " \"" + out + "\" (" + known + ")");
}

// Like enumName, but for choices that are no registered enumeration: the caller gives the list,
// which also goes into the fault text.
bool oneOf(const LineReader& c, std::string_view key, std::string& out,
           const std::vector<std::string_view>& values, const char* what) {
    if (!c.o.optional(key, out)) return false;
    if (!c.o.has(key) || std::find(values.begin(), values.end(), out) != values.end()) return true;
    PathScope at(c.r, key);
    return c.r.fail("unknown " + std::string(what) + " \"" + out + "\" (" + list(values) + ")");
}

// The test for the key comes before the clear, so a field left out keeps the record's default
// characters, while a written list replaces them altogether. Numbers lie from 1 to 3; order and
// repeats are kept as written.
bool characters(const LineReader& c, std::string_view key, std::vector<int>& out) {
    if (!c.o.has(key)) return true;
    out.clear();
    return c.o.each(key, [&](const Json& e) {
        int n = 0;
        if (!c.r.read(e, n, 1, 3)) return false;
        out.push_back(n);
        return true;
    });
}

// The name is stored last, after the other fields have been read, and a stored name is what marks
// the level line as seen. A level line with a fault thus does not make a later correct one count
// as the second.
bool readLevel(const LineReader& c) {
    if (!onlyKeysOf(c, "level")) return false;
    if (!c.level.name.empty()) {
        PathScope at(c.r, "level");
        return c.r.fail("a second level line (the first is on line " +
                        std::to_string(c.level.levelLine) + ")");
    }
    std::string n;
    if (!name(c, "level", n) || !c.o.optional("startAt", c.level.startAt, 0, 64)) return false;
    c.level.name = n;
    c.level.levelLine = c.line;
    return true;
}

// Lines count from 1, so a palette line of 0 means none has been read yet. The fields go into a
// local copy that replaces the level's palette only when all are good; after a fault the defaults
// stay and a later palette line is still accepted.
bool readPalette(const LineReader& c) {
    if (!onlyKeysOf(c, "palette")) return false;
    if (c.level.palette.line != 0) {
        PathScope at(c.r, "palette");
        return c.r.fail("a second palette (the first is on line " +
                        std::to_string(c.level.palette.line) + ")");
    }
    LevelFile::Palette p;
    std::string label;
    // The label has to be present, but its text is not kept.
    if (!c.o.required("palette", label) || !c.o.optional("sky", p.sky) ||
        !c.o.optional("scenery", p.scenery) || !c.o.optional("background", p.background))
        return false;
    // Runs over the defaults as well as written names. The pointer comparison below tells which of
    // the two fields to name in the fault.
    for (const auto* material : {&p.sky, &p.scenery})
        if (!isContentPath(*material)) {
            PathScope at(c.r, material == &p.sky ? "sky" : "scenery");
            return c.r.fail("a material's name stays inside content/materials");
        }
    // Parsed only to test the text; the palette keeps the string itself.
    Color colour;
    if (!parseHexColor(p.background, colour)) {
        PathScope at(c.r, "background");
        return c.r.fail("a colour is written \"#rrggbb\"");
    }
    p.line = c.line;
    c.level.palette = p;
    return true;
}

// The kind is read before anything else because it decides which further fields the line may have.
// The common fields then go into the Tile's members and the kind's own into t.own, and the tile is
// added only if all of them were read.
bool readTile(const LineReader& c) {
    LevelFile::Tile t;
    t.line = c.line;
    if (!c.o.optional("kind", t.kind)) return false;
    const TileKind* kind = findTileKind(t.kind);
    if (!kind) {
        PathScope at(c.r, "kind");
        return c.r.fail("unknown kind \"" + t.kind + "\" (" + tileKindNames() + ")");
    }
    if (!onlyKeys(c, keysOf("tile", findLineKind("tile")->fields, kind->fields),
                  "a " + t.kind + " tile"))
        return false;
    // Looks for the kind's required fields before any values are read, so a missing one is
    // reported ahead of a wrong value elsewhere in the line.
    for (const FieldSpec& f : kind->fields)
        if (f.required && !c.o.has(f.name)) return c.o.missing(f.name);
    // A written entry lies from 0 to 16, so the record's -1 can only mean that the field was left
    // out.
    if (!name(c, "tile", t.name) || !c.o.required("at", t.at, -1000, 1000) || !turn(c, t.turn) ||
        !enumName<WaypointGlobals::SurfaceTypes>(c, "surface", t.surface, "surface") ||
        !c.o.optional("boostIn", t.boostIn) || !c.o.optional("boostOut", t.boostOut) ||
        !c.o.optional("column", t.column) || !c.o.optional("entry", t.entry, 0, 16) ||
        !Fields::read(c.r, c.o, kind->fields, t.own))
        return false;
    c.level.tiles.push_back(std::move(t));
    return true;
}

// Here `on` and `stage` need only be well-formed names. The tile and checkpoint may be written
// further down the file, so finding them has to wait until all lines are read.
bool readButton(const LineReader& c) {
    LevelFile::Button b;
    b.line = c.line;
    if (!onlyKeysOf(c, "button") || !name(c, "button", b.name) || !name(c, "on", b.on) ||
        !name(c, "stage", b.stage) || !c.o.optional("player", b.player, 0, 3) ||
        !c.o.optional("release", b.release, 0.0, 60.0))
        return false;
    c.level.buttons.push_back(std::move(b));
    return true;
}

// `first` may be written only as 1 to 3, which leaves the record's 0 to mean that it was not
// given.
bool readCheckpoint(const LineReader& c) {
    LevelFile::Checkpoint k;
    k.line = c.line;
    if (!onlyKeysOf(c, "checkpoint") || !name(c, "checkpoint", k.name) ||
        !enumName<Checkpoint::CheckpointModes>(c, "mode", k.mode, "mode") ||
        !c.o.optional("first", k.first, 1, 3) || !names(c, "messages", k.messages))
        return false;
    // Equal answers mean both fields or neither, and either case is refused.
    if (c.o.has("start") == c.o.has("shared"))
        return c.r.fail(
            "a checkpoint has either \"start\" (tiles of characters 1, 2 and 3) or "
            "\"shared\" (door tiles for any character)");
    // Both forms fill the same `start` list, so code using it must look at `shared` first to know
    // whether the position in the list stands for a character.
    k.shared = c.o.has("shared");
    if (!names(c, k.shared ? "shared" : "start", k.start)) return false;
    c.level.checkpoints.push_back(std::move(k));
    return true;
}

bool readCamera(const LineReader& c) {
    LevelFile::Camera k;
    k.line = c.line;
    if (!onlyKeysOf(c, "camera") || !name(c, "camera", k.name) ||
        !c.o.required("center", k.center, -1000, 1000) ||
        !c.o.required("eye", k.eye, -1000, 1000) || !c.o.optional("angles", k.angles, -360, 360) ||
        !c.o.optional("fov", k.fov, 1.0, 170.0) || !c.o.optional("time", k.time, 0.0, 600.0))
        return false;
    // Remembered apart from the values, because written angles of 0, 0, 0 could not be told from
    // the default. Without angles the view direction comes from the two points, which must then be
    // at least 0.01 apart; with angles they may coincide.
    k.hasAngles = c.o.has("angles");
    if (!k.hasAngles && distance(k.center, k.eye) < 0.01f) {
        PathScope at(c.r, "eye");
        return c.r.fail("the camera stands on its centre and faces nowhere; give \"angles\"");
    }
    c.level.cameras.push_back(std::move(k));
    return true;
}

bool readMessage(const LineReader& c) {
    LevelFile::Message m;
    m.line = c.line;
    if (!onlyKeysOf(c, "message") || !name(c, "message", m.name) ||
        !enumName<UIMessage::MessageTypes>(c, "type", m.type, "message type") ||
        !c.o.optional("player", m.player, 1, 3) || !c.o.optional("key", m.key) ||
        !c.o.optional("appearDelay", m.appearDelay, 0.0, 8.0) ||
        !c.o.optional("dismissDelay", m.dismissDelay, 0.0, 5.0) ||
        !c.o.optional("dismissAfterTime", m.dismissAfterTime) ||
        !c.o.optional("canMove", m.canMove) || !c.o.optional("canMoveOnClose", m.canMoveOnClose) ||
        !characters(c, "canSwitch", m.canSwitch) ||
        !characters(c, "canSwitchOnClose", m.canSwitchOnClose) || !c.o.optional("sound", m.sound) ||
        !c.o.optional("overlay", m.overlay) ||
        !oneOf(c, "place", m.place, {"top", "middle", "bottom"}, "overlay place") ||
        !c.o.optional("pointAt", m.pointAt))
        return false;
    // A rule between fields, so it waits until all are read. Chat is also the default type, so a
    // line with just a name fails here. A player of 0 means none was given, as only 1 to 3 can be
    // written.
    if (m.type == "Chat" && (m.player == 0 || m.key.empty()))
        return c.r.fail("a chat message names its speaker (\"player\") and its text (\"key\")");
    c.level.messages.push_back(std::move(m));
    return true;
}

bool readDoor(const LineReader& c) {
    LevelFile::Door d;
    d.line = c.line;
    Vec2 size{0, 0};
    if (!onlyKeysOf(c, "door") || !name(c, "door", d.name) ||
        !c.o.required("at", d.at, -1000, 1000) || !turn(c, d.turn) ||
        !c.o.required("size", size, 1, 16) || !name(c, "stage", d.stage))
        return false;
    // The size is read as a vector of floats, so fractions have to be refused here: 2.5 becomes 2
    // when cast and no longer matches. The range of 1 to 16 was applied in the read above, so the
    // casts cannot overflow.
    if (size.x != static_cast<int>(size.x) || size.y != static_cast<int>(size.y)) {
        PathScope at(c.r, "size");
        return c.r.fail("a door's grid is whole columns and rows");
    }
    d.columns = static_cast<int>(size.x);
    d.rows = static_cast<int>(size.y);
    c.level.doors.push_back(std::move(d));
    return true;
}

bool readPiece(const LineReader& c) {
    LevelFile::Piece p;
    p.line = c.line;
    Vec2 cell{0, 0};
    if (!onlyKeysOf(c, "piece") || !name(c, "piece", p.name) || !name(c, "in", p.in) ||
        !c.o.required("cell", cell, -64, 64) ||
        !enumName<DoorPiece::Pieces>(c, "shape", p.shape, "shape") || !turn(c, p.turn) ||
        !c.o.optional("fixed", p.fixed) || !c.o.optional("power", p.power, 1, 3) ||
        !c.o.optional("chamber", p.chamber) || !tileName(c, "from", p.from))
        return false;
    // Same test as for a door's size, but cells may be negative: -1.5 is cut to -1 and refused,
    // while -2 passes. Whether the cell lies within the door's grid is not asked here, as the door
    // may come later in the file.
    if (cell.x != static_cast<int>(cell.x) || cell.y != static_cast<int>(cell.y)) {
        PathScope at(c.r, "cell");
        return c.r.fail("a cell is a whole column and row");
    }
    p.column = static_cast<int>(cell.x);
    p.row = static_cast<int>(cell.y);
    c.level.pieces.push_back(std::move(p));
    return true;
}

}  // namespace

// The fields below name what each reader reads (for the unknown-field check and the format's
// page); the readers check their own types and ranges.

LineKind levelLines() {
    // A field's entry gives its name, type, default, whether it is required, and its lowest and
    // highest value. Here startAt is optional, 0 by default and from 0 to 64. readLevel has the
    // same bounds written out again, so a change to one needs the other.
    return {"level", "the level", {{"startAt", T::Integer, 0, false, 0, 64}}, readLevel};
}

// The defaults repeat those of LevelFile::Palette, which are the ones readPalette starts from;
// changing them only here would alter the description and not the result.
LineKind paletteLines() {
    return {"palette",
            "a palette",
            {{"sky", T::Text, "Sky"},
             {"scenery", T::Text, "Scenery"},
             {"background", T::Text, "#7fa7d6"}},
            readPalette};
}

// Just the fields common to all tiles; readTile adds those of the tile's kind. A new common field
// has to be listed here as well as read there, or onlyKeys refuses it. `entry` shows no default
// because its -1 lies outside the range that may be written.
LineKind tileLines() {
    return {"tile",
            "a tile",
            {{"at", T::Vector, nullptr, true, -1000, 1000},
             {"kind", T::Text, "plain"},
             {"turn", T::Turn, 0},
             {"surface", T::Text, "Stone"},
             {"boostIn", T::Bool, true},
             {"boostOut", T::Bool, true},
             {"column", T::Bool, true},
             {"entry", T::Integer, nullptr, false, 0, 16}},
            readTile};
}

// The types of `on` and `stage` say what the names refer to, a tile and a checkpoint, though
// readButton reads both as plain names.
LineKind buttonLines() {
    return {"button",
            "a button",
            {{"on", T::Tile, nullptr, true},
             {"player", T::Integer, 1, false, 0, 3},
             {"stage", T::Checkpoint, nullptr, true},
             {"release", T::Number, 0, false, 0, 60}},
            readButton};
}

// Neither `start` nor `shared` is marked required, since exactly one of them must be there; an
// entry describes one field alone, so readCheckpoint enforces that.
LineKind checkpointLines() {
    return {"checkpoint",
            "a checkpoint",
            {{"mode", T::Text, "basic"},
             {"start", T::Tiles},
             {"shared", T::Tiles},
             {"first", T::Character},
             {"messages", T::Messages}},
            readCheckpoint};
}

// `angles` has no default to show: leaving it out makes the camera face by its two points instead
// of by some fixed angles.
LineKind cameraLines() {
    return {"camera",
            "a camera position",
            {{"center", T::Vector, nullptr, true, -1000, 1000},
             {"eye", T::Vector, nullptr, true, -1000, 1000},
             {"angles", T::Vector, nullptr, false, -360, 360},
             {"fov", T::Number, 26, false, 1, 170},
             {"time", T::Number, 4.5, false, 0, 600}},
            readCamera};
}

LineKind messageLines() {
    // The choices for `type` are written out here, while readMessage asks the registered
    // enumeration, and those for `place` are repeated in its call of oneOf. Keep each pair in step
    // when adding a choice.
    return {"message",
            "a message",
            {{"type", T::Choice, "Chat", false, 0, 0, {"Chat", "Hint", "Collectable", "Tutorial"}},
             {"player", T::Character},
             {"key", T::Text},
             {"appearDelay", T::Number, 0, false, 0, 8},
             {"dismissDelay", T::Number, 0, false, 0, 5},
             {"dismissAfterTime", T::Bool, false},
             {"canMove", T::Bool, false},
             {"canMoveOnClose", T::Bool, true},
             {"canSwitch", T::Characters},
             {"canSwitchOnClose", T::Characters},
             {"sound", T::Text},
             {"overlay", T::Text},
             {"place", T::Choice, "top", false, 0, 0, {"top", "middle", "bottom"}},
             {"pointAt", T::Text}},
            readMessage};
}

// T::Cell describes `size` as a column and row count; that both are whole numbers is enforced by
// readDoor.
LineKind doorLines() {
    return {"door",
            "a door",
            {{"at", T::Vector, nullptr, true, -1000, 1000},
             {"turn", T::Turn, 0},
             {"size", T::Cell, nullptr, true, 1, 16},
             {"stage", T::Checkpoint, nullptr, true}},
            readDoor};
}

// `shape` is described as plain text, but readPiece accepts only names of DoorPiece::Pieces.
// `power` and `from` have no default, and leaving them out gives 0 and an empty string in the
// record.
LineKind pieceLines() {
    return {"piece",
            "a door piece",
            {{"in", T::Text, nullptr, true},
             {"cell", T::Cell, nullptr, true, -64, 64},
             {"shape", T::Text, "Empty"},
             {"turn", T::Turn, 0},
             {"fixed", T::Bool, false},
             {"power", T::Character},
             {"chamber", T::Integer, 0, false, 0, 3},
             {"from", T::Tile}},
            readPiece};
}

}  // namespace sl
