/*
 * Collects a level's faults, each as a line number and a reason in words. checkLevel works on the
 * parsed level alone: a Checker records the names the lines make, resolves references against
 * them, then tests places, kinds, buttons, checkpoints, cameras and the door. A fault does not
 * stop the passes, so one run can report many. checkReachable works on the built scene instead and
 * searches routes between the start tiles of neighbouring checkpoints.
 */
#include "level/LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "board/Pathfinder.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "level/LevelBuilder.h"
#include "level/LineKinds.h"
#include "level/TileKinds.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace sl {

namespace {

std::string text(const Vec3& v) {
    char out[64];
    std::snprintf(out, sizeof out, "[%g, %g, %g]", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return out;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string where(int line) {
    return " (line " + std::to_string(line) + ")";
}

// Keeps references, so the level and the fault list must outlive it, and adds to the list without
// clearing it. names() fills made_ and referencesOf() reads it, so the passes are not independent.
class Checker {
public:
    Checker(const LevelFile& level, std::vector<LevelFault>& faults)
        : level_(level), faults_(faults) {}

    void run(const std::string& sceneName);

private:
    void fault(int line, const std::string& reason) { faults_.push_back({line, reason}); }
    void names();
    void made(const std::string& name, int line);
    void references();
    bool tile(int line, const std::string& field, const std::string& name);
    bool checkpoint(int line, const std::string& field, const std::string& name);
    void places();
    void kinds();
    void referencesOf(int line, const FieldSpecs& specs, const Fields& fields);
    void otherLines();
    void buttons();
    void checkpoints();
    void cameras();
    void door();

    const LevelFile& level_;
    std::vector<LevelFault>& faults_;
    std::map<std::string, int> made_;  // name -> line that makes it
};

// The first line to make a name stays in the map, and later ones are reported against it. A
// furniture name is reported but not recorded, so a Name field that refers to it is reported as
// well.
void Checker::made(const std::string& name, int line) {
    if (name.empty()) return;
    if (isFurnitureName(name))
        return fault(line, quoted(name) + " is the name of an object every level has");
    const auto [it, fresh] = made_.emplace(name, line);
    if (!fresh) fault(line, quoted(name) + " is already the name of a line" + where(it->second));
}

// Every name a line makes names one scene object; a ladder and a portal make two.
void Checker::names() {
    for (const auto& t : level_.tiles) {
        made(t.name, t.line);
        // Without a name of its own the second object takes one from the tile: a portal "a" makes
        // "a" and "a_portal". Derived names can clash with written ones, so they are recorded too.
        const std::string middle = t.own.text("middle"), portal = t.own.text("portal");
        if (t.kind == "ladderFoot") made(middle.empty() ? t.name + "_ladder" : middle, t.line);
        if (t.kind == "portal") made(portal.empty() ? t.name + "_portal" : portal, t.line);
        if (t.kind == "collapseBridge") made(t.name + "_bridge", t.line);
    }
    for (const auto& b : level_.buttons)
        made(b.name, b.line);
    for (const auto& l : level_.lines) {
        made(l.name, l.line);
        for (const FieldSpec& f : findLineKind(l.key)->fields)
            if (f.type == FieldType::Made) made(l.fields.text(f.name), l.line);
    }
    for (const auto& c : level_.checkpoints)
        made(c.name, c.line);
    for (const auto& c : level_.cameras)
        made(c.name, c.line);
    for (const auto& m : level_.messages)
        made(m.name, m.line);
    for (const auto& d : level_.doors)
        made(d.name, d.line);
    for (const auto& p : level_.pieces)
        made(p.name, p.line);
}

// Reports the missing name itself, so callers may ignore the result, as referencesOf() does.
bool Checker::tile(int line, const std::string& field, const std::string& name) {
    if (level_.tile(name)) return true;
    fault(line, field + ": no tile named " + quoted(name));
    return false;
}

bool Checker::checkpoint(int line, const std::string& field, const std::string& name) {
    if (level_.checkpoint(name)) return true;
    fault(line, field + ": no checkpoint named " + quoted(name));
    return false;
}

bool hasMessage(const LevelFile& level, const std::string& name) {
    return std::any_of(level.messages.begin(), level.messages.end(),
                       [&](const auto& x) { return x.name == name; });
}

// The names a line's fields refer to, by their types.
void Checker::referencesOf(int line, const FieldSpecs& specs, const Fields& fields) {
    for (const FieldSpec& f : specs) {
        // An absent field is passed over; this pass does not tell whether it was required.
        if (!fields.has(f.name)) continue;
        switch (f.type) {
            case FieldType::Tile:
                tile(line, f.name, fields.text(f.name));
                break;
            case FieldType::Tiles:
                for (const auto& n : fields.names(f.name))
                    tile(line, f.name, n);
                break;
            case FieldType::Checkpoint:
                checkpoint(line, f.name, fields.text(f.name));
                break;
            case FieldType::Message:
            case FieldType::Messages:
                for (const auto& n : f.type == FieldType::Message
                                         ? std::vector<std::string>{fields.text(f.name)}
                                         : fields.names(f.name))
                    if (!hasMessage(level_, n))
                        fault(line, std::string(f.name) + ": no message named " + quoted(n));
                break;
            case FieldType::Name:
            case FieldType::Names:
                // The lookup is in made_, so derived names count as well, and names() must have
                // run.
                for (const auto& n : f.type == FieldType::Name
                                         ? std::vector<std::string>{fields.text(f.name)}
                                         : fields.names(f.name))
                    if (!made_.count(n))
                        fault(line, std::string(f.name) + ": nothing is named " + quoted(n));
                break;
            default:
                break;
        }
    }
}

// Names that other lines make, before the relations between them are looked at.
void Checker::references() {
    // The kind is dereferenced untested, so a tile of unknown kind must not get as far as this
    // pass.
    for (const auto& t : level_.tiles)
        referencesOf(t.line, findTileKind(t.kind)->fields, t.own);
    for (const auto& b : level_.buttons) {
        tile(b.line, "on", b.on);
        checkpoint(b.line, "stage", b.stage);
    }
    for (const auto& l : level_.lines)
        referencesOf(l.line, findLineKind(l.key)->fields, l.fields);
    for (const auto& c : level_.checkpoints) {
        for (const auto& n : c.start)
            tile(c.line, c.shared ? "shared" : "start", n);
        for (const auto& m : c.messages)
            if (!hasMessage(level_, m)) fault(c.line, "messages: no message named " + quoted(m));
        // The messages of a stage that never starts would never show.
        if (!c.messages.empty() && &c == &level_.checkpoints.back())
            fault(c.line, "messages: no stage starts at the last checkpoint");
    }
    for (const auto& d : level_.doors)
        checkpoint(d.line, "stage", d.stage);
    for (const auto& m : level_.messages)
        if (!m.pointAt.empty() && m.pointAt != "Player1" && m.pointAt != "Player2" &&
            m.pointAt != "Player3")
            tile(m.line, "pointAt", m.pointAt);
    for (const auto& p : level_.pieces)
        if (!p.from.empty()) tile(p.line, "from", p.from);
}

// Where a tile and what it carries stand, each one place.
void Checker::places() {
    // Holds the spots seen so far with their tiles. A clash is reported on the later tile and
    // names the earlier one, and a portal's spot counts like a tile's.
    std::vector<std::pair<Vec3, const LevelFile::Tile*>> taken;
    for (const auto& t : level_.tiles) {
        std::vector<Vec3> spots = {t.at};
        if (t.kind == "portal") {
            // The portal stands one step ahead of its tile, on the tile's forward side.
            const float a = static_cast<float>(t.turn) * 3.14159265f / 180.0f;
            // Turn 0 steps by (0, 0, 1) and turn 90 by (1, 0, 0). The computed cosine of 90
            // degrees is not exactly 0, and rounding clears that residue.
            spots.push_back(t.at + Vec3(std::round(std::sin(a)), 0, std::round(std::cos(a))));
        }
        for (const Vec3& p : spots) {
            // The search stops at the first match, so three tiles on one place give two faults,
            // not three.
            for (const auto& [q, other] : taken)
                if (distance(p, q) < 0.05f) {
                    fault(t.line, "two tiles at " + text(p) + ": this one and " +
                                      quoted(other->name) + where(other->line));
                    break;
                }
            taken.emplace_back(p, &t);
        }
        const TileKind* kind = findTileKind(t.kind);
        if (kind && kind->column && t.column && columnMesh(t.at.y).empty()) {
            char height[32];
            std::snprintf(height, sizeof height, "%g", static_cast<double>(t.at.y));
            fault(t.line, std::string("no stone column reaches height ") + height +
                              " (whole heights 0 to 2); \"column\": false gives a single stone");
        }
    }
}

void Checker::kinds() {
    for (const auto& t : level_.tiles) {
        const TileKind* kind = findTileKind(t.kind);
        if (!kind || !kind->check) continue;
        // The kind's code may look its fields up: they name existing tiles by now.
        bool named = true;
        // A given Tile field that names no tile was already reported by references(), so the
        // kind's check is skipped instead of running into a failed lookup.
        for (const FieldSpec& f : kind->fields)
            if (f.type == FieldType::Tile && t.own.has(f.name))
                named = named && level_.tile(t.own.text(f.name));
        if (named) kind->check(KindContext{level_, t, faults_});
    }
}

void Checker::otherLines() {
    // Unlike kinds(), this runs the check even when a name on the line did not resolve, so a line
    // kind's check has to allow for that.
    for (const auto& l : level_.lines)
        if (const LineKind* kind = findLineKind(l.key); kind->check)
            kind->check(LineCheck{level_, l, faults_});
}

void Checker::buttons() {
    // Maps a tile to the line of its first button. emplace keeps that line, so a third button is
    // also reported against the first.
    std::map<std::string, int> on;
    for (const auto& b : level_.buttons) {
        const auto [it, fresh] = on.emplace(b.on, b.line);
        if (!fresh) fault(b.line, "a second button on " + quoted(b.on) + where(it->second));
        const LevelFile::Tile* t = level_.tile(b.on);
        if (t && (t->kind == "doorButton" || t->kind == "runeButton"))
            fault(b.line, quoted(b.on) + " is a " + t->kind + " tile, which carries its own pad");
    }
}

// The two kinds are those on which buttons() refuses a further pad, so both places have to name
// the same kinds.
bool carriesButton(const LevelFile& level, const LevelFile::Tile& t) {
    if (t.kind == "doorButton" || t.kind == "runeButton") return true;
    return std::any_of(level.buttons.begin(), level.buttons.end(),
                       [&](const auto& b) { return b.on == t.name; });
}

// Walks the checkpoints in order, carrying the exit door found so far and the owner of each start
// tile. An empty list returns at once, because the end of the function reads the last checkpoint.
void Checker::checkpoints() {
    if (level_.checkpoints.empty())
        return fault(level_.levelLine,
                     "no checkpoints: a level's stages end at checkpoints, the last at its door");
    // A tile may serve one character at several checkpoints but not two characters. Listed first
    // at one checkpoint and second at a later one, it is a fault on the later line.
    std::map<std::string, std::pair<int, int>> owners;  // tile -> character, line
    const LevelFile::Checkpoint* door = nullptr;
    for (size_t i = 0; i < level_.checkpoints.size(); ++i) {
        const auto& c = level_.checkpoints[i];
        const bool last = i + 1 == level_.checkpoints.size();
        if (c.mode == "exitDoor") {
            if (door)
                fault(c.line, "a second exit door checkpoint" + where(door->line));
            else if (!last)
                fault(c.line, "the exit door checkpoint is not the last checkpoint");
            door = &c;
        }
        if (c.shared && c.mode != "exitDoor")
            fault(c.line, "only the exit door's tiles are shared; give \"start\" tiles");
        // A tile's position in the list is its character's number, so with another count the tests
        // below would have no meaning and are skipped.
        if (c.start.size() != 3) {
            fault(c.line, c.shared ? "three shared door tiles, one for each character"
                                   : "a start tile for each of characters 1, 2 and 3 (\"start\" "
                                     "lists three tiles, in that order)");
            continue;
        }
        if (c.first != 0 && c.shared) fault(c.line, "first: shared tiles belong to no character");
        for (size_t n = 0; n < c.start.size(); ++n) {
            const LevelFile::Tile* t = level_.tile(c.start[n]);
            if (!t) continue;
            // Only earlier entries are compared, so a pair is reported once.
            for (size_t m = 0; m < n; ++m)
                if (c.start[m] == c.start[n])
                    fault(c.line, quoted(t->name) +
                                      " is given twice; each character starts on "
                                      "a tile of its own");
            if (i > 0 && !carriesButton(level_, *t))
                fault(c.line, quoted(t->name) +
                                  " carries no button: every checkpoint after the "
                                  "first stands on buttons");
            if (c.shared) continue;
            const int character = static_cast<int>(n) + 1;
            // The third tile in a list is character 3's, so a laser bridge there needs owner 3.
            const int owner = t->own.integer("owner");
            if (t->kind == "laserBridge" && owner != character)
                fault(c.line, quoted(t->name) + " is character " + std::to_string(owner) +
                                  "'s laser bridge, not a tile for character " +
                                  std::to_string(character));
            const auto [it, fresh] = owners.emplace(t->name, std::pair{character, c.line});
            if (!fresh && it->second.first != character)
                fault(c.line, quoted(t->name) + " is character " +
                                  std::to_string(it->second.first) + "'s start tile" +
                                  where(it->second.second) + ", not character " +
                                  std::to_string(character) + "'s");
        }
    }
    if (!door)
        fault(level_.checkpoints.back().line,
              "no exit door checkpoint: the last checkpoint has \"mode\": \"exitDoor\"");
}

void Checker::cameras() {
    // Three checkpoints need four positions: the opening view, two stages and the door. Extra
    // positions are accepted.
    const size_t needed = level_.checkpoints.size() + 1;
    if (level_.cameras.size() < needed)
        fault(level_.cameras.empty() ? level_.levelLine : level_.cameras.back().line,
              std::to_string(level_.cameras.size()) + " camera positions; " +
                  std::to_string(level_.checkpoints.size()) + " checkpoints need " +
                  std::to_string(needed) + " (the opening view, one for each stage, the door)");
}

void Checker::door() {
    if (level_.doors.size() > 1) fault(level_.doors[1].line, "a level has one door");
    for (const auto& d : level_.doors)
        if (const LevelFile::Checkpoint* c = level_.checkpoint(d.stage); c && c->mode != "exitDoor")
            fault(d.line,
                  "stage: the door belongs to the exit door checkpoint, not " + quoted(c->name));
    // Maps a cell to the line of its first piece. The key leaves out the door, which suits a level
    // with one door. Cells count from 0, so four columns are 0 to 3.
    std::map<std::pair<int, int>, int> cells;
    for (const auto& p : level_.pieces) {
        // The door supplies the grid size. Without one the cell tests are skipped, while the
        // chamber and from tests below still run.
        const auto d = std::find_if(level_.doors.begin(), level_.doors.end(),
                                    [&](const auto& x) { return x.name == p.in; });
        if (d == level_.doors.end()) {
            fault(p.line, "in: the piece is outside any door (no door named " + quoted(p.in) + ")");
        } else if (p.column < 0 || p.row < 0 || p.column >= d->columns || p.row >= d->rows) {
            fault(p.line, "cell: [" + std::to_string(p.column) + ", " + std::to_string(p.row) +
                              "] is outside the door's grid of " + std::to_string(d->columns) +
                              " columns and " + std::to_string(d->rows) + " rows");
        } else {
            const auto [it, fresh] = cells.emplace(std::pair{p.column, p.row}, p.line);
            if (!fresh) fault(p.line, "cell: a second piece in this cell" + where(it->second));
        }
        if (p.power != 0 && (p.chamber < 1 || p.chamber > 3))
            fault(p.line, "chamber: a power stone's own chamber is 1, 2 or 3, not " +
                              std::to_string(p.chamber));
        if (p.power == 0 && p.chamber != 0)
            fault(p.line, "chamber: only a power stone has a chamber of its own");
        // An unknown tile gives null and passes here, as references() has already reported it.
        if (const LevelFile::Tile* t = p.from.empty() ? nullptr : level_.tile(p.from);
            t && t->kind != "doorButton")
            fault(p.line, "from: " + quoted(t->name) + " is a " + t->kind +
                              " tile; pieces are turned from door buttons");
    }
}

// names() has to precede references(), which reads what it records, and references() precedes
// kinds(), which stays silent about unresolved tiles because they are reported by then. The
// level's name is compared only when both names are given.
void Checker::run(const std::string& sceneName) {
    if (!sceneName.empty() && !level_.name.empty() && level_.name != sceneName)
        fault(level_.levelLine, "the level line names " + quoted(level_.name) +
                                    ", but the file is loaded as " + quoted(sceneName));
    names();
    references();
    places();
    kinds();
    otherLines();
    buttons();
    checkpoints();
    cameras();
    door();
}

// The tile object of a level tile in the built scene, found by its (unique) name.
Waypoint* optionOf(World& world, const std::string& name) {
    // Null when the object is missing or has no Waypoint; checkReachable passes over such tiles.
    GameObject* o = world.find(name);
    return o ? o->getComponent<Waypoint>() : nullptr;
}

}  // namespace

// Faults already in the list are kept and sorted along with the new ones. The sort is stable, so
// faults on one line stay in the order the passes found them.
void checkLevel(const LevelFile& level, const std::string& sceneName,
                std::vector<LevelFault>& faults) {
    Checker(level, faults).run(sceneName);
    std::stable_sort(faults.begin(), faults.end(),
                     [](const LevelFault& a, const LevelFault& b) { return a.line < b.line; });
}

// Looks for a route for each character from its start tile at one checkpoint to its tile at the
// next. The search overwrites playerUsing on the start tiles and leaves it at 0, so earlier values
// are lost. Faults are appended without sorting.
void checkReachable(const LevelFile& level, World& world, std::vector<LevelFault>& faults) {
    Pathfinder* search = Pathfinder::pathfinder.get();
    if (!search) return faults.push_back({level.levelLine, "the level has no route search"});
    for (size_t k = 1; k < level.checkpoints.size(); ++k) {
        const auto& before = level.checkpoints[k - 1];
        const auto& stage = level.checkpoints[k];
        // checkpoints() reports a list of another length; skipping it here keeps the indexes in
        // range.
        if (before.start.size() != 3 || stage.start.size() != 3) continue;
        Waypoint* from[3] = {};
        for (int n = 0; n < 3; ++n)
            from[n] = optionOf(world, before.start[static_cast<size_t>(n)]);
        for (int n = 0; n < 3; ++n) {
            Waypoint* to = optionOf(world, stage.start[static_cast<size_t>(n)]);
            if (!from[n] || !to || !from[n]->globals || !to->globals) continue;
            if (from[n]->globals == to->globals) continue;
            // First with the other two standing on their start tiles, to climb on; then, should
            // they stand in the way, without them.
            bool reached = false;
            for (const bool others : {true, false}) {
                // For character 1 the first try marks the three tiles 1, 2 and 3, the second 1, 0
                // and 0. The character's own tile stays marked both times.
                for (int m = 0; m < 3; ++m)
                    if (from[m] && from[m]->globals)
                        from[m]->globals->playerUsing = (m == n || others) ? m + 1 : 0;
                reached = !search->FindPath(from[n], to, n + 1).empty();
                if (reached) break;
            }
            // Cleared whether or not a route was found, so the next stage's search does not meet
            // characters left on old tiles.
            for (int m = 0; m < 3; ++m)
                if (from[m] && from[m]->globals) from[m]->globals->playerUsing = 0;
            if (!reached)
                faults.push_back({stage.line, "character " + std::to_string(n + 1) +
                                                  " cannot reach " + quoted(stage.start[n]) +
                                                  " from " + quoted(before.start[n]) +
                                                  where(before.line) + " (levers not pulled)"});
        }
    }
}

}  // namespace sl
