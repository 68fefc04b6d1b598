/*
 * Turns a JSON board into a live scene and runs path searches on it. parse checks the text and
 * fills the entry lists, build writes them as a scene document, loads it and matches each entry to
 * its created object and waypoints, and run carries out the steps in order, so a "set" step
 * affects the searches after it. The calls must come in that order, since build needs the lists
 * and registry from parse, and run needs the pathfinder and waypoints from build. Tiles are known
 * by their index in tiles_ throughout, with tileIndex_ leading there from an id.
 */
#include "app/tools/BoardFile.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <typeinfo>

#include "board/Pathfinder.h"
#include "board/WaypointGlobals.h"
#include "platform/GameObject.h"
#include "platform/JsonReader.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace sl {

namespace {

// Coordinates stay small enough that grid distances and summed costs fit in an int; so do
// the whole numbers a board sets.
constexpr double kCoordinate = 10000;
// A float holds whole numbers exactly up to 16777216, so values within this limit survive the
// casts to float in build and apply.
constexpr long long kWhole = 1000000;

// These names are set on the tile's WaypointGlobals, those in kOptionFields on a single Waypoint.
// apply uses the registry's field lookup without testing it, so each name listed must be a
// registered field of its type.
const char* const kTileFields[] = {"playerUsing", "playerPathUsing", "walkable",
                                   "canBoostIn",  "canBoostOut",     "playerSpecificTile"};
const char* const kOptionFields[] = {"activated", "linkActive", "offMeshLink"};

// Tells readStep how to check a value in a "set" step. The listed names left out here,
// playerUsing, playerPathUsing and playerSpecificTile, are whole numbers; a new boolean field has
// to be added here as well as to its list.
bool isBoolField(const std::string& name) {
    return name == "walkable" || name == "canBoostIn" || name == "canBoostOut" ||
           name == "activated" || name == "linkActive" || name == "offMeshLink";
}

template <size_t N>
bool contains(const char* const (&names)[N], const std::string& key) {
    // Comparing with a std::string compares the characters, not the pointers held in the array.
    return std::find(std::begin(names), std::end(names), key) != std::end(names);
}

// An enumeration value written by its name.
template <class E>
bool readEnum(const Registry& registry, const JsonObject& o, const char* key, E& out,
              JsonReader& r) {
    const Json* v = o.find(key);
    // The key counts as required here, so a caller with an optional enumeration asks has() first,
    // as readTile does for pathfinderMoveMethod.
    if (!v) return o.missing(key);
    // Opened before the checks below so that their failures are reported at this key.
    PathScope at(r, key);
    const EnumInfo* info = registry.findEnum(typeid(E));
    if (!info) return r.fail("enumeration is not registered");
    if (!v->is_string()) return r.fail("expected a text, got " + excerpt(*v));
    // Read into a local first, so that the caller's value is unchanged when the name is not
    // accepted.
    int value = 0;
    if (!info->read(*v, r, value)) return false;
    out = static_cast<E>(value);
    return true;
}

// The name of an enumeration value, as content writes it.
template <class E>
std::string enumText(const Registry& registry, E value) {
    const EnumInfo* info = registry.findEnum(typeid(E));
    return info ? info->nameOf(static_cast<int>(value)) : std::to_string(static_cast<int>(value));
}

Json vec3(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Scene ids are made from the index, such as "@tile2", with a different prefix for moveables and
// blockers. A tile and a moveable may thus share a board id without clashing; the board's own id
// becomes the object's name.
std::string tileId(size_t i) {
    return "@tile" + std::to_string(i);
}

}  // namespace

bool BoardFile::parse(const std::string& text, const std::string& file, const Registry& registry,
                      std::string& error) {
    // Only the address is kept, so the registry must outlive the calls to build and run.
    registry_ = &registry;
    // Emptied so that nothing of an earlier board mixes with this one. After a failed parse the
    // lists may be partly filled and are not fit for build.
    tiles_.clear();
    moveables_.clear();
    blockers_.clear();
    steps_.clear();
    tileIndex_.clear();
    JsonReader r(file);
    Json root;
    if (parseJson(text, root, r) && readRoot(root, r)) return true;
    error = r.error().message();
    return false;
}

bool BoardFile::readRoot(const Json& root, JsonReader& r) {
    // The listed keys are the only ones accepted, so a misspelt field is an error instead of being
    // silently ignored.
    const JsonObject top(r, root, {"format", "tiles", "moveables", "blockers", "steps"},
                         "unknown field");
    std::string format;
    if (!top || !top.required("format", format)) return false;
    if (format != "board-1") {
        PathScope at(r, "format");
        return r.fail("expected \"board-1\"");
    }
    std::map<std::string, size_t> moveableIndex;
    // Counts tiles during the second pass. It matches the index in tiles_ because readTile adds
    // exactly one entry for each tile or ends the parse.
    size_t linked = 0;
    // The order here is by dependence, not by place in the text. Moveables come first because
    // tiles name them, tiles are gone through twice because a link or parent may name a later
    // tile, and steps come last because they name tiles and options. The first failure stops the
    // rest.
    const bool read =
        top.each("moveables",
                 [&](const Json& m) {
                     const JsonObject o(r, m, {"id", "type"}, "unknown field");
                     MoveableEntry entry;
                     if (!o || !o.required("id", entry.id)) return false;
                     // The index stored is the one the entry will get from the push_back below; an
                     // id already present makes emplace report false.
                     if (!moveableIndex.emplace(entry.id, moveables_.size()).second) {
                         PathScope at(r, "id");
                         return r.fail("duplicate id");
                     }
                     if (!readEnum(*registry_, o, "type", entry.type, r)) return false;
                     moveables_.push_back(entry);
                     return true;
                 }) &&
        top.each(
            "tiles", [&](const Json& t) { return readTile(t, moveableIndex, r); },
            Need::Required) &&
        top.each("tiles", [&](const Json& t) { return checkLinks(linked++, t, r); }) &&
        top.each("blockers",
                 [&](const Json& b) {
                     const JsonObject o(r, b, {"center", "size"}, "unknown field");
                     BlockerEntry entry;
                     if (!o || !o.required("center", entry.center, -kCoordinate, kCoordinate) ||
                         !o.required("size", entry.size, -kCoordinate, kCoordinate))
                         return false;
                     // The range check above lets zero and negatives through, so they are refused
                     // here: a size of 1, 0, 1 fails.
                     if (entry.size.x <= 0 || entry.size.y <= 0 || entry.size.z <= 0) {
                         PathScope at(r, "size");
                         return r.fail("every size must be above 0");
                     }
                     blockers_.push_back(entry);
                     return true;
                 }) &&
        top.each("steps", [&](const Json& s) { return readStep(s, r); });
    return read;
}

bool BoardFile::readTile(const Json& t, const std::map<std::string, size_t>& moveables,
                         JsonReader& r) {
    const JsonObject o(
        r, t,
        {"id", "position", "yaw", "parent", "options", "playerSpecificTile", "canBoostIn",
         "canBoostOut", "walkable", "playerUsing", "playerPathUsing", "moveable"},
        "unknown field");
    TileEntry entry;
    if (!o || !o.required("id", entry.id)) return false;
    // The id is entered before the tile is stored, so a duplicate is caught early. Any failure
    // below abandons the whole parse, so the index is not left pointing at nothing in a board that
    // is used.
    if (!tileIndex_.emplace(entry.id, tiles_.size()).second) {
        PathScope at(r, "id");
        return r.fail("duplicate id");
    }
    if (!o.required("position", entry.position, -kCoordinate, kCoordinate) ||
        !o.optional("yaw", entry.yaw, -kCoordinate, kCoordinate) ||
        !o.optional("parent", entry.parent) ||
        !o.optional("playerSpecificTile", entry.playerSpecificTile, -kWhole, kWhole) ||
        !o.optional("canBoostIn", entry.canBoostIn) ||
        !o.optional("canBoostOut", entry.canBoostOut) || !o.optional("walkable", entry.walkable) ||
        !o.optional("playerUsing", entry.playerUsing, -kWhole, kWhole) ||
        !o.optional("playerPathUsing", entry.playerPathUsing, -kWhole, kWhole) ||
        !o.optional("moveable", entry.moveable))
        return false;
    // An empty text means the tile has no moveable. An unknown id must stop here, because
    // sceneDocument looks it up with at(), which would throw.
    if (!entry.moveable.empty() && !moveables.count(entry.moveable)) {
        PathScope at(r, "moveable");
        return r.fail("unknown moveable id " + excerpt(Json(entry.moveable)));
    }
    const bool read = o.each(
        "options",
        [&](const Json& oj) {
            const JsonObject option(r, oj,
                                    {"type", "link", "linkOption", "offMeshLink", "linkActive",
                                     "activated", "pathfinderMoveMethod"},
                                    "unknown field");
            OptionEntry e;
            if (!option || !readEnum(*registry_, option, "type", e.type, r) ||
                !option.optional("link", e.link) ||
                !option.optional("linkOption", e.linkOption, -kWhole, kWhole))
                return false;
            // A link switches both flags on by default, and this must happen before they are read
            // so that the board can override them. An option with a link and "linkActive": false
            // ends with offMeshLink true and linkActive false.
            e.offMeshLink = e.linkActive = !e.link.empty();
            if (!option.optional("offMeshLink", e.offMeshLink) ||
                !option.optional("linkActive", e.linkActive) ||
                !option.optional("activated", e.activated) ||
                (option.has("pathfinderMoveMethod") &&
                 !readEnum(*registry_, option, "pathfinderMoveMethod", e.pathfinderMoveMethod, r)))
                return false;
            entry.options.push_back(e);
            return true;
        },
        Need::Required);
    if (!read) return false;
    // Need::Required covers a missing list, this an empty one. apply reaches the tile's globals
    // through its first option, so there must be one.
    if (entry.options.empty()) {
        PathScope at(r, "options");
        return r.fail("a tile needs at least one option");
    }
    tiles_.push_back(std::move(entry));
    return true;
}

// References between tiles, once every id is known.
bool BoardFile::checkLinks(size_t i, const Json& tileJson, JsonReader& r) const {
    const TileEntry& t = tiles_[i];
    if (!t.parent.empty()) {
        PathScope at(r, "parent");
        if (!tileIndex_.count(t.parent))
            return r.fail("unknown tile id " + excerpt(Json(t.parent)));
        size_t p = tileIndex_.at(t.parent);
        for (size_t steps = 0;; ++steps) {
            // Two tests are needed. Meeting tile i again catches a loop through this tile, and the
            // count catches a loop further up that never returns to it: if a is in b, b in c and c
            // in b, the walk from a goes round b and c until it passes the number of tiles.
            if (p == i || steps > tiles_.size()) return r.fail("the tile is its own ancestor");
            if (tiles_[p].parent.empty()) break;
            p = tileIndex_.at(tiles_[p].parent);
        }
    }
    // No list of allowed keys is given, as readTile has already refused unknown ones.
    const JsonObject o(r, tileJson);
    size_t k = 0;
    return o.each("options", [&](const Json& optionJson) {
        // k moves along with the JSON list, and the two agree because readTile stored one entry
        // per option in the same order.
        const OptionEntry& option = t.options[k++];
        if (option.link.empty()) {
            // The JSON is asked again because the stored entry cannot show whether linkOption was
            // written or left at its default.
            if (!JsonObject(r, optionJson).has("linkOption")) return true;
            PathScope at(r, "linkOption");
            return r.fail("given without a link");
        }
        auto target = tileIndex_.find(option.link);
        if (target == tileIndex_.end()) {
            PathScope at(r, "link");
            return r.fail("unknown tile id " + excerpt(Json(option.link)));
        }
        const size_t count = tiles_[target->second].options.size();
        // A target with two options accepts 0 and 1. sceneDocument casts this number to unsigned,
        // so a negative one must not get past here.
        if (option.linkOption < 0 || static_cast<size_t>(option.linkOption) >= count) {
            PathScope at(r, "linkOption");
            return r.fail("tile " + excerpt(Json(option.link)) + " has no option " +
                          std::to_string(option.linkOption));
        }
        return true;
    });
}

// Reads a tile id and the number of one of its options. When the option key is absent the caller's
// value stays, and it goes through the same range check, so the caller has to set its default
// first.
bool BoardFile::readOption(const JsonObject& s, const char* tileKey, const char* optionKey,
                           std::string& tile, int& option, JsonReader& r) const {
    if (!s.required(tileKey, tile)) return false;
    auto it = tileIndex_.find(tile);
    if (it == tileIndex_.end()) {
        PathScope at(r, tileKey);
        return r.fail("unknown tile id " + excerpt(Json(tile)));
    }
    if (!s.optional(optionKey, option, -kWhole, kWhole)) return false;
    if (option < 0 || static_cast<size_t>(option) >= tiles_[it->second].options.size()) {
        PathScope at(r, optionKey);
        return r.fail("tile " + excerpt(Json(tile)) + " has no option " + std::to_string(option));
    }
    return true;
}

bool BoardFile::readStep(const Json& s, JsonReader& r) {
    // Opened without a list of keys because the allowed ones depend on "op", which has to be read
    // first.
    const JsonObject any(r, s);
    StepEntry step;
    if (!any || !any.required("op", step.op)) return false;
    if (step.op == "findPath") {
        const JsonObject o(r, s, {"op", "from", "fromOption", "to", "toOption", "player"},
                           "unknown field");
        if (!o || !readOption(o, "from", "fromOption", step.from, step.fromOption, r) ||
            !readOption(o, "to", "toOption", step.to, step.toOption, r) ||
            !o.optional("player", step.player, -kWhole, kWhole))
            return false;
    } else if (step.op == "findPathToEmptyTile") {
        const JsonObject o(r, s, {"op", "from", "fromOption", "player"}, "unknown field");
        if (!o || !readOption(o, "from", "fromOption", step.from, step.fromOption, r) ||
            !o.optional("player", step.player, -kWhole, kWhole))
            return false;
    } else if (step.op == "set") {
        const bool onOption = any.has("option");
        if (onOption) {
            // Gives readOption a valid starting value. apply tells the two kinds of "set" apart by
            // this number: 0 or more means the waypoint, less means the tile.
            step.option = 0;
            if (!readOption(any, "tile", "option", step.tile, step.option, r)) return false;
        } else {
            if (!any.required("tile", step.tile)) return false;
            if (!tileIndex_.count(step.tile)) {
                PathScope at(r, "tile");
                return r.fail("unknown tile id " + excerpt(Json(step.tile)));
            }
        }
        // A "set" step has no fixed list of keys, so each one is checked here against the fields
        // of its target.
        for (auto it = s.begin(); it != s.end(); ++it) {
            const std::string& key = it.key();
            if (key == "op" || key == "tile" || key == "option") continue;
            PathScope at(r, key);
            const bool optionField = contains(kOptionFields, key);
            const bool tileField = contains(kTileFields, key);
            // With "option" only option fields pass, without it only tile fields. Setting
            // "activated" without an option is refused with a message that says what is missing,
            // while a name in neither list is simply unknown.
            if (onOption ? !optionField : !tileField)
                return r.fail(optionField ? "an option's field: needs \"option\""
                              : tileField ? "a tile's field: not with \"option\""
                                          : "unknown field");
            bool b = false;
            int n = 0;
            // The values read are thrown away; this only proves type and range. The JSON value
            // itself is stored, and apply converts it without further checks.
            if (isBoolField(key) ? !r.read(it.value(), b) : !r.read(it.value(), n, -kWhole, kWhole))
                return false;
            step.fields.emplace_back(key, it.value());
        }
    } else {
        PathScope at(r, "op");
        return r.fail("unknown step " + excerpt(Json(step.op)));
    }
    steps_.push_back(std::move(step));
    return true;
}

// Writes the parsed board as the document the scene loader takes. Lookups use at() and rely on
// parse having checked the ids, so this must not run on a board that failed to parse.
Json BoardFile::sceneDocument() const {
    std::map<std::string, size_t> moveableIndex;
    for (size_t i = 0; i < moveables_.size(); ++i)
        moveableIndex[moveables_[i].id] = i;
    // Lists each parent's children in board order. build makes the same lists to match objects to
    // entries, so both must keep the same order.
    std::vector<std::vector<size_t>> children(tiles_.size());
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (!tiles_[i].parent.empty()) children[tileIndex_.at(tiles_[i].parent)].push_back(i);

    // Each tile is the board's tile prefab with its options added, its children inside it.
    const std::function<Json(size_t)> tile = [&](size_t i) {
        const TileEntry& t = tiles_[i];
        Json options = Json::array();
        for (const OptionEntry& o : t.options) {
            Json option{{"type", "Waypoint"},
                        {"tileOption", enumText(*registry_, o.type)},
                        {"offMeshLink", o.offMeshLink},
                        {"linkActive", o.linkActive},
                        {"activated", o.activated},
                        {"pathfinderMoveMethod", enumText(*registry_, o.pathfinderMoveMethod)}};
            // The link names its target by object id and by place among that object's Waypoint
            // components, so options have to be written in board order for the index to mean the
            // same thing.
            if (!o.link.empty())
                option["linkedWaypoint"] = {{"id", tileId(tileIndex_.at(o.link))},
                                            {"component", "Waypoint"},
                                            {"index", static_cast<unsigned>(o.linkOption)}};
            options.push_back(std::move(option));
        }
        Json globals{{"playerSpecificTile", t.playerSpecificTile},
                     {"canBoostIn", t.canBoostIn},
                     {"canBoostOut", t.canBoostOut},
                     {"walkable", t.walkable}};
        if (!t.moveable.empty())
            globals["myMoveable"] = {
                {"id", "@moveable" + std::to_string(moveableIndex.at(t.moveable))},
                {"component", "Moveable"}};
        // The board places every tile in the world; the scene, a child within its parent.
        Vec3 position = t.position;
        float yaw = t.yaw;
        if (!t.parent.empty()) {
            const TileEntry& p = tiles_[tileIndex_.at(t.parent)];
            // The offset from the parent is turned back by the parent's yaw. With a parent at 2,
            // 0, 0 and yaw 0, a child at 3, 0, 1 gets 1, 0, 1; with yaws of 30 and 90 the child
            // keeps 60. Since each entry holds world values, the direct parent is enough even for
            // deeper nesting.
            position = glm::inverse(fromEuler(0, p.yaw, 0)) * (t.position - p.position);
            yaw = t.yaw - p.yaw;
        }
        Json out{
            {"prefab", "board/Tile"},
            {"id", tileId(i)},
            {"name", t.id},
            {"position", vec3(position)},
            {"rotation", Json::array({0, yaw, 0})},
            {"components", std::move(options)},
            {"overrides", {{"", {{"components", {{"WaypointGlobals", std::move(globals)}}}}}}}};
        // The recursion ends because checkLinks refuses a tile that is its own ancestor.
        Json inner = Json::array();
        for (size_t c : children[i])
            inner.push_back(tile(c));
        if (!inner.empty()) out["children"] = std::move(inner);
        return out;
    };

    Json objects = Json::array();
    // Only tiles without a parent go at the top level, and they go before everything else: build
    // pairs the first scene roots with them in this order.
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i].parent.empty()) objects.push_back(tile(i));
    for (size_t i = 0; i < moveables_.size(); ++i)
        objects.push_back(
            {{"id", "@moveable" + std::to_string(i)},
             {"name", moveables_[i].id},
             {"components",
              Json::array({{{"type", "Moveable"},
                            {"moveableType", enumText(*registry_, moveables_[i].type)}}})}});
    for (size_t i = 0; i < blockers_.size(); ++i)
        objects.push_back({{"id", "@blocker" + std::to_string(i)},
                           {"name", "Blocker" + std::to_string(i)},
                           {"layer", "Blocker"},
                           {"position", vec3(blockers_[i].center)},
                           {"components", Json::array({{{"type", "BoxCollider"},
                                                        {"size", vec3(blockers_[i].size)}}})}});
    // Brings the path search into the scene, which build expects to find running once the document
    // is loaded.
    objects.push_back({{"prefab", "level/Pathfinder"}, {"id", "@pathfinder"}});
    return {{"objects", std::move(objects)}};
}

bool BoardFile::build(World& world, std::string& error) {
    // A negative index means the layer does not exist. This is tested before loading, so a project
    // without the layers fails with a clear reason and no scene loaded.
    if (world.layers().index("Waypoint") < 0 || world.layers().index("Blocker") < 0) {
        error = "the project's layer table has no \"Waypoint\" or \"Blocker\" layer";
        return false;
    }
    ReadError fault;
    if (!world.scenes().loadDocument("Board", sceneDocument(), "Board", fault)) {
        error = fault.message();
        return false;
    }
    // A pathfinder that already ran in this world stays, and the new one is gone.
    pathfinder_ = Pathfinder::pathfinder.get();
    // The pathfinder is held in a static member, so it can belong to a world other than this one.
    // It is then dropped again, because its searches would not concern this board.
    if (!pathfinder_ || &pathfinder_->world() != &world) {
        pathfinder_ = nullptr;
        error = "the path search of another world is still running";
        return false;
    }

    // The scene's tiles in the document's order: roots first, each followed by its children.
    tileObjects_.assign(tiles_.size(), nullptr);
    options_.assign(tiles_.size(), {});
    optionPlace_.clear();
    std::vector<std::vector<size_t>> children(tiles_.size());
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (!tiles_[i].parent.empty()) children[tileIndex_.at(tiles_[i].parent)].push_back(i);
    const std::function<void(size_t, GameObject&)> take = [&](size_t i, GameObject& o) {
        tileObjects_[i] = &o;
        for (Waypoint* w : o.getComponents<Waypoint>()) {
            // The reverse of options_: it leads from a waypoint in a found path back to its tile
            // and option number. The number is the count so far, hence it has to be taken before
            // the push.
            optionPlace_[w] = {i, static_cast<int>(options_[i].size())};
            options_[i].push_back(w);
        }
        const Transform& t = o.transform();
        // The c-th child object is taken as the c-th child in the board. Both limits are tested,
        // so a count that differs on either side does not read past the end.
        for (size_t c = 0; c < children[i].size() && c < t.childCount(); ++c)
            take(children[i][c], t.child(c).gameObject());
    };
    const auto& roots = world.loadedScene()->roots();
    size_t root = 0;
    // i runs over all tiles but root moves on only for those without a parent. With tile 1 inside
    // tile 0, tile 2 takes the second scene root.
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i].parent.empty() && root < roots.size()) take(i, *roots[root++]);

    // After creation, which clears the route reservation: the reservations the board gives.
    const TypeInfo* globals = registry_->find("WaypointGlobals");
    for (size_t i = 0; i < tiles_.size(); ++i) {
        Component* g = tileObjects_[i]->getComponent<WaypointGlobals>();
        globals->field("playerUsing")->setNumber(g, static_cast<float>(tiles_[i].playerUsing));
        globals->field("playerPathUsing")
            ->setNumber(g, static_cast<float>(tiles_[i].playerPathUsing));
    }
    return true;
}

std::vector<std::string> BoardFile::run() {
    std::vector<std::string> lines;
    // The index counts every step, but only searches add a line: a "set" followed by a "findPath"
    // gives one line, with "step": 1.
    for (size_t i = 0; i < steps_.size(); ++i) {
        const StepEntry& s = steps_[i];
        if (s.op == "findPath") {
            lines.push_back(describe(i, pathfinder().FindPath(option(s.from, s.fromOption),
                                                              option(s.to, s.toOption), s.player)));
        } else if (s.op == "findPathToEmptyTile") {
            lines.push_back(describe(
                i, pathfinder().FindPathToEmptyTile(option(s.from, s.fromOption), s.player)));
        } else {
            // readStep lets only three operations through, so what is left here is "set".
            apply(s);
        }
    }
    return lines;
}

// A step sets fields the registry knows by name, on an option or on its tile.
void BoardFile::apply(const StepEntry& step) {
    const size_t tile = tileIndex_.at(step.tile);
    // The tile's shared fields are reached through its first option, which readTile guarantees to
    // exist.
    Component* target = options_[tile].front()->globals.get();
    const TypeInfo* type = registry_->find("WaypointGlobals");
    // Target and type have to change together, since a field found in one type must not be used on
    // a component of the other.
    if (step.option >= 0) {
        target = options_[tile][static_cast<size_t>(step.option)];
        type = registry_->find("Waypoint");
    }
    // setNumber takes a float for every field, so true and false are passed as 1 and 0. Fields are
    // set in the order the JSON object gives them.
    for (const auto& [name, value] : step.fields)
        type->field(name)->setNumber(
            target, value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>());
}

// Writes one line of JSON by hand, which keeps the order of the keys and the spacing fixed. An
// empty path gives {"step": 1, "path": []} for step 1.
std::string BoardFile::describe(size_t index, const std::vector<Ref<Waypoint>>& path) const {
    const EnumInfo* states = registry_->findEnum(typeid(PlayerStates));
    std::string line = "{\"step\": " + std::to_string(index) + ", \"path\": [";
    for (size_t i = 0; i < path.size(); ++i) {
        const auto place = optionPlace_.find(path[i].get());
        if (i > 0) line += ", ";
        // A waypoint that does not belong to the board, or a reference that is empty, is written
        // as null so that the later entries keep their places.
        if (place == optionPlace_.end()) {
            line += "null";
            continue;
        }
        // dump() adds the quotes and escapes the id, which may hold characters that JSON does not
        // allow as they are.
        line += "{\"tile\": " + Json(tiles_[place->second.first].id).dump() +
                ", \"option\": " + std::to_string(place->second.second);
        // The first entry carries no moveMethod. For the others it is read from the live waypoint,
        // so run describes a path before it goes on to steps that could change it.
        if (i > 0) {
            const int method = static_cast<int>(path[i]->moveMethod);
            line += ", \"moveMethod\": " +
                    Json(states ? states->nameOf(method) : std::to_string(method)).dump();
        }
        line += "}";
    }
    return line + "]}";
}

Pathfinder& BoardFile::pathfinder() const {
    // Call this only after build has succeeded; before that there is no pathfinder to refer to.
    return *pathfinder_;
}

Waypoint* BoardFile::option(const std::string& tile, int index) const {
    auto it = tileIndex_.find(tile);
    // Gives null for an unknown tile, a negative index or a board not yet built, where options_ is
    // still shorter than the tile's index.
    if (it == tileIndex_.end() || it->second >= options_.size() || index < 0) return nullptr;
    const auto& list = options_[it->second];
    return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

GameObject* BoardFile::tileObject(const std::string& tile) const {
    auto it = tileIndex_.find(tile);
    // Null likewise stands for an unknown id and for a tile whose object does not exist yet
    // because build has not run.
    return it == tileIndex_.end() || it->second >= tileObjects_.size() ? nullptr
                                                                       : tileObjects_[it->second];
}

}  // namespace sl
