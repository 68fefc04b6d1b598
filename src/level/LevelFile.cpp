#include "level/LevelFile.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <typeinfo>

#include "board/WaypointGlobals.h"
#include "checkpoints/Checkpoint.h"
#include "level/TileKinds.h"
#include "platform/Color.h"
#include "platform/ContentPath.h"
#include "platform/JsonReader.h"
#include "platform/Registry.h"

namespace sl {

namespace {

using Keys = std::vector<std::string_view>;

// What reading one line needs: its reader (which keeps the JSON path and the first fault), the
// line's number and the level being filled.
struct LineReader {
    JsonReader& r;
    const Json& j;
    const JsonObject& o;
    int line;
    const Registry& registry;
    LevelFile& level;
};

// Names are object names and one word of a script line.
bool validName(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

std::string list(const Keys& keys) {
    std::string out;
    for (const auto& k : keys)
        out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

bool onlyKeys(const LineReader& c, const Keys& keys, const std::string& what) {
    for (auto it = c.j.begin(); it != c.j.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            PathScope at(c.r, it.key());
            return c.r.fail("unknown field of " + what + " (fields: " + list(keys) + ")");
        }
    return true;
}

bool name(const LineReader& c, std::string_view key, std::string& out) {
    if (!c.o.required(key, out)) return false;
    PathScope at(c.r, key);
    if (!validName(out)) return c.r.fail("a name is 1 to 64 letters, digits, '_', '-' or '.'");
    return true;
}

bool tileName(const LineReader& c, std::string_view key, std::string& out) {
    if (!c.o.has(key)) return true;
    return name(c, key, out);
}

bool names(const LineReader& c, std::string_view key, std::vector<std::string>& out) {
    out.clear();
    return c.o.each(key, [&](const Json& e) {
        std::string n;
        if (!c.r.read(e, n)) return false;
        if (!validName(n)) return c.r.fail("a name is 1 to 64 letters, digits, '_', '-' or '.'");
        out.push_back(n);
        return true;
    });
}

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
    if (!c.o.optional(key, out)) return false;
    if (!c.o.has(key)) return true;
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

bool oneOf(const LineReader& c, std::string_view key, std::string& out, const Keys& values,
           const char* what) {
    if (!c.o.optional(key, out)) return false;
    if (!c.o.has(key) || std::find(values.begin(), values.end(), out) != values.end()) return true;
    PathScope at(c.r, key);
    return c.r.fail("unknown " + std::string(what) + " \"" + out + "\" (" + list(values) + ")");
}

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

bool readLevel(const LineReader& c) {
    if (!onlyKeys(c, {"level", "startAt"}, "the level")) return false;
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

bool readPalette(const LineReader& c) {
    if (!onlyKeys(c, {"palette", "sky", "scenery", "background"}, "a palette")) return false;
    if (c.level.palette.line != 0) {
        PathScope at(c.r, "palette");
        return c.r.fail("a second palette (the first is on line " +
                        std::to_string(c.level.palette.line) + ")");
    }
    LevelFile::Palette p;
    std::string label;
    if (!c.o.required("palette", label) || !c.o.optional("sky", p.sky) ||
        !c.o.optional("scenery", p.scenery) || !c.o.optional("background", p.background))
        return false;
    for (const auto* material : {&p.sky, &p.scenery})
        if (!isContentPath(*material)) {
            PathScope at(c.r, material == &p.sky ? "sky" : "scenery");
            return c.r.fail("a material's name stays inside content/materials");
        }
    Color colour;
    if (!parseHexColor(p.background, colour)) {
        PathScope at(c.r, "background");
        return c.r.fail("a colour is written \"#rrggbb\"");
    }
    p.line = c.line;
    c.level.palette = p;
    return true;
}

bool readTile(const LineReader& c) {
    LevelFile::Tile t;
    t.line = c.line;
    if (!c.o.optional("kind", t.kind)) return false;
    const TileKind* kind = findTileKind(t.kind);
    if (!kind) {
        PathScope at(c.r, "kind");
        return c.r.fail("unknown kind \"" + t.kind + "\" (" + tileKindNames() + ")");
    }
    Keys keys = {"tile", "kind", "at", "turn", "surface", "boostIn", "boostOut", "column", "entry"};
    keys.insert(keys.end(), kind->fields.begin(), kind->fields.end());
    if (!onlyKeys(c, keys, "a " + t.kind + " tile")) return false;
    for (const char* f : kind->required)
        if (!c.o.has(f)) return c.o.missing(f);
    if (!name(c, "tile", t.name) || !c.o.required("at", t.at, -1000, 1000) || !turn(c, t.turn) ||
        !enumName<WaypointGlobals::SurfaceTypes>(c, "surface", t.surface, "surface") ||
        !c.o.optional("boostIn", t.boostIn) || !c.o.optional("boostOut", t.boostOut) ||
        !c.o.optional("column", t.column) || !c.o.optional("entry", t.entry, 0, 16) ||
        !tileName(c, "top", t.top) || !tileName(c, "middle", t.middle) ||
        !tileName(c, "to", t.to) || !tileName(c, "portal", t.portal) ||
        !tileName(c, "from", t.from) || !tileName(c, "stage", t.stage) ||
        !c.o.optional("tap", t.tap) || !c.o.optional("owner", t.owner, 1, 3))
        return false;
    c.level.tiles.push_back(std::move(t));
    return true;
}

bool readButton(const LineReader& c) {
    LevelFile::Button b;
    b.line = c.line;
    if (!onlyKeys(c, {"button", "on", "player", "stage", "release"}, "a button") ||
        !name(c, "button", b.name) || !name(c, "on", b.on) || !name(c, "stage", b.stage) ||
        !c.o.optional("player", b.player, 0, 3) || !c.o.optional("release", b.release, 0.0, 60.0))
        return false;
    c.level.buttons.push_back(std::move(b));
    return true;
}

bool readWall(const LineReader& c) {
    LevelFile::Wall w;
    w.line = c.line;
    if (!onlyKeys(c, {"wall", "between", "at", "size"}, "a wall") || !name(c, "wall", w.name) ||
        !names(c, "between", w.between) || !c.o.optional("at", w.at, -1000, 1000) ||
        !c.o.optional("size", w.size, 0, 1000))
        return false;
    const bool between = c.o.has("between"), box = c.o.has("at") || c.o.has("size");
    if (between == box || (box && !(c.o.has("at") && c.o.has("size"))))
        return c.r.fail(
            "a wall stands \"between\" two tiles, or is a box with \"at\" and \"size\"");
    if (between && w.between.size() != 2) {
        PathScope at(c.r, "between");
        return c.r.fail("a wall stands between two tiles");
    }
    c.level.walls.push_back(std::move(w));
    return true;
}

bool readProp(const LineReader& c) {
    LevelFile::Prop p;
    p.line = c.line;
    if (!onlyKeys(c, {"prop", "prefab", "at", "turn", "scale"}, "a prop") ||
        !name(c, "prop", p.name) || !c.o.required("prefab", p.prefab) ||
        !c.o.optional("at", p.at, -1000, 1000) || !turn(c, p.turn) ||
        !c.o.optional("scale", p.scale, 0.001, 1000))
        return false;
    if (!isContentPath(p.prefab)) {
        PathScope at(c.r, "prefab");
        return c.r.fail("a prefab's name stays inside content/prefabs");
    }
    c.level.props.push_back(std::move(p));
    return true;
}

bool readCheckpoint(const LineReader& c) {
    LevelFile::Checkpoint k;
    k.line = c.line;
    if (!onlyKeys(c, {"checkpoint", "mode", "start", "shared", "first", "messages"},
                  "a checkpoint") ||
        !name(c, "checkpoint", k.name) ||
        !enumName<Checkpoint::CheckpointModes>(c, "mode", k.mode, "mode") ||
        !c.o.optional("first", k.first, 1, 3) || !names(c, "messages", k.messages))
        return false;
    if (c.o.has("start") == c.o.has("shared"))
        return c.r.fail(
            "a checkpoint has either \"start\" (tiles of characters 1, 2 and 3) or "
            "\"shared\" (door tiles for any character)");
    k.shared = c.o.has("shared");
    if (!names(c, k.shared ? "shared" : "start", k.start)) return false;
    c.level.checkpoints.push_back(std::move(k));
    return true;
}

bool readCamera(const LineReader& c) {
    LevelFile::Camera k;
    k.line = c.line;
    if (!onlyKeys(c, {"camera", "center", "eye", "angles", "fov", "time"}, "a camera position") ||
        !name(c, "camera", k.name) || !c.o.required("center", k.center, -1000, 1000) ||
        !c.o.required("eye", k.eye, -1000, 1000) || !c.o.optional("angles", k.angles, -360, 360) ||
        !c.o.optional("fov", k.fov, 1.0, 170.0) || !c.o.optional("time", k.time, 0.0, 600.0))
        return false;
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
    // PENDING: the message types come from the interface's enumeration once it registers it.
    if (!onlyKeys(
            c,
            {"message", "type", "player", "key", "appearDelay", "dismissDelay", "dismissAfterTime",
             "canMove", "canMoveOnClose", "canSwitch", "canSwitchOnClose", "sound"},
            "a message") ||
        !name(c, "message", m.name) ||
        !oneOf(c, "type", m.type, {"Chat", "Hint", "Collectable", "Tutorial"}, "message type") ||
        !c.o.optional("player", m.player, 1, 3) || !c.o.optional("key", m.key) ||
        !c.o.optional("appearDelay", m.appearDelay, 0.0, 8.0) ||
        !c.o.optional("dismissDelay", m.dismissDelay, 0.0, 5.0) ||
        !c.o.optional("dismissAfterTime", m.dismissAfterTime) ||
        !c.o.optional("canMove", m.canMove) || !c.o.optional("canMoveOnClose", m.canMoveOnClose) ||
        !characters(c, "canSwitch", m.canSwitch) ||
        !characters(c, "canSwitchOnClose", m.canSwitchOnClose) || !c.o.optional("sound", m.sound))
        return false;
    if (m.type == "Chat" && (m.player == 0 || m.key.empty()))
        return c.r.fail("a chat message names its speaker (\"player\") and its text (\"key\")");
    c.level.messages.push_back(std::move(m));
    return true;
}

bool readDoor(const LineReader& c) {
    LevelFile::Door d;
    d.line = c.line;
    Vec2 size{0, 0};
    if (!onlyKeys(c, {"door", "at", "turn", "size", "stage"}, "a door") ||
        !name(c, "door", d.name) || !c.o.required("at", d.at, -1000, 1000) || !turn(c, d.turn) ||
        !c.o.required("size", size, 1, 16) || !name(c, "stage", d.stage))
        return false;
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
    // PENDING: the shapes come from the door piece's enumeration once the door registers it.
    if (!onlyKeys(c, {"piece", "in", "cell", "shape", "turn", "fixed", "power", "chamber", "from"},
                  "a door piece") ||
        !name(c, "piece", p.name) || !name(c, "in", p.in) || !c.o.required("cell", cell, -64, 64) ||
        !oneOf(c, "shape", p.shape, {"Empty", "Straight", "Corner", "EndCap", "T"}, "shape") ||
        !turn(c, p.turn) || !c.o.optional("fixed", p.fixed) ||
        !c.o.optional("power", p.power, 1, 3) || !c.o.optional("chamber", p.chamber) ||
        !tileName(c, "from", p.from))
        return false;
    if (cell.x != static_cast<int>(cell.x) || cell.y != static_cast<int>(cell.y)) {
        PathScope at(c.r, "cell");
        return c.r.fail("a cell is a whole column and row");
    }
    p.column = static_cast<int>(cell.x);
    p.row = static_cast<int>(cell.y);
    c.level.pieces.push_back(std::move(p));
    return true;
}

// The kinds of line, by the key that names what the line makes.
struct LineKind {
    const char* key;
    bool (*read)(const LineReader&);
};
const LineKind lineKinds[] = {
    {"level", readLevel},
    {"palette", readPalette},
    {"tile", readTile},
    {"button", readButton},
    {"wall", readWall},
    {"prop", readProp},
    {"checkpoint", readCheckpoint},
    {"camera", readCamera},
    {"message", readMessage},
    {"door", readDoor},
    {"piece", readPiece},
};

std::string lineKindNames() {
    std::string out;
    for (const LineKind& k : lineKinds)
        out += (out.empty() ? "" : ", ") + std::string(k.key);
    return out;
}

// A reader's fault as a level fault: the place within the line, then the reason.
LevelFault lineFault(int line, const ReadError& e) {
    std::string place = e.place;
    if (place == "(top)") place.clear();
    // A parse fault names "line 1, column C" of the one line it was given.
    if (place.rfind("line 1, ", 0) == 0) place = place.substr(8);
    return {line, place.empty() ? e.reason : place + ": " + e.reason};
}

void readLine(std::string_view text, int line, const Registry& registry, LevelFile& level,
              std::vector<LevelFault>& faults) {
    JsonReader r(level.file);
    Json j;
    if (!parseJson(text, j, r)) return faults.push_back(lineFault(line, r.error()));
    JsonObject o(r, j);
    const LineKind* kind = nullptr;
    if (o) {
        for (const LineKind& k : lineKinds)
            if (o.has(k.key)) {
                if (kind) {
                    r.fail("a line makes one thing, not both a " + std::string(kind->key) +
                           " and a " + k.key);
                    break;
                }
                kind = &k;
            }
        if (!kind && r.ok()) r.fail("a line makes one of: " + lineKindNames());
    }
    if (r.ok()) kind->read(LineReader{r, j, o, line, registry, level});
    if (!r.ok()) faults.push_back(lineFault(line, r.error()));
}

}  // namespace

const LevelFile::Tile* LevelFile::tile(const std::string& n) const {
    for (const auto& t : tiles)
        if (t.name == n) return &t;
    return nullptr;
}

const LevelFile::Checkpoint* LevelFile::checkpoint(const std::string& n) const {
    for (const auto& c : checkpoints)
        if (c.name == n) return &c;
    return nullptr;
}

void readLevelFile(const std::string& text, const std::string& file, const Registry& registry,
                   LevelFile& out, std::vector<LevelFault>& faults) {
    out = LevelFile();
    out.file = file;
    int line = 0;
    bool first = true;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view l(text.data() + start, end - start);
        ++line;
        start = end + 1;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        const size_t word = l.find_first_not_of(" \t");
        if (word == std::string_view::npos || l[word] == '#') continue;
        const size_t before = faults.size();
        readLine(l.substr(word), line, registry, out, faults);
        if (first && faults.size() == before && out.levelLine != line)
            faults.push_back({line, "the first line is the level line, {\"level\": NAME}"});
        first = false;
    }
    if (first) faults.push_back({0, "no lines; a level starts with {\"level\": NAME}"});
}

std::string describe(const LevelFile& level, const LevelFault& fault) {
    if (fault.line <= 0) return level.file + ": " + fault.reason;
    return level.file + ":" + std::to_string(fault.line) + ": " + fault.reason;
}

}  // namespace sl
