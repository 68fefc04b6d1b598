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
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace sl {

namespace {

// Coordinates stay small enough that grid distances and summed costs fit in an int; so do
// the whole numbers a board sets.
constexpr double kCoordinate = 10000;
constexpr long long kWhole = 1000000;

const char* const kTileFields[] = {"playerUsing", "playerPathUsing", "walkable",
                                   "canBoostIn",  "canBoostOut",     "playerSpecificTile"};
const char* const kOptionFields[] = {"activated", "linkActive", "offMeshLink"};

bool isBoolField(const std::string& name) {
    return name == "walkable" || name == "canBoostIn" || name == "canBoostOut" ||
           name == "activated" || name == "linkActive" || name == "offMeshLink";
}

template <size_t N>
bool contains(const char* const (&names)[N], const std::string& key) {
    return std::find(std::begin(names), std::end(names), key) != std::end(names);
}

// An enumeration value written by its name.
template <class E>
bool readEnum(const Registry& registry, const JsonObject& o, const char* key, E& out,
              JsonReader& r) {
    const Json* v = o.find(key);
    if (!v) return o.missing(key);
    PathScope at(r, key);
    const EnumInfo* info = registry.findEnum(typeid(E));
    if (!info) return r.fail("enumeration is not registered");
    if (!v->is_string()) return r.fail("expected a text, got " + excerpt(*v));
    int value = 0;
    if (!info->read(*v, r, value)) return false;
    out = static_cast<E>(value);
    return true;
}

}  // namespace

bool BoardFile::parse(const std::string& text, const std::string& file, const Registry& registry,
                      std::string& error) {
    registry_ = &registry;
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
    const JsonObject top(r, root, {"format", "tiles", "moveables", "blockers", "steps"},
                         "unknown field");
    std::string format;
    if (!top || !top.required("format", format)) return false;
    if (format != "board-1") {
        PathScope at(r, "format");
        return r.fail("expected \"board-1\"");
    }
    std::map<std::string, size_t> moveableIndex;
    size_t linked = 0;
    const bool read =
        top.each("moveables",
                 [&](const Json& m) {
                     const JsonObject o(r, m, {"id", "type"}, "unknown field");
                     MoveableEntry entry;
                     if (!o || !o.required("id", entry.id)) return false;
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
            if (p == i || steps > tiles_.size()) return r.fail("the tile is its own ancestor");
            if (tiles_[p].parent.empty()) break;
            p = tileIndex_.at(tiles_[p].parent);
        }
    }
    const JsonObject o(r, tileJson);
    size_t k = 0;
    return o.each("options", [&](const Json& optionJson) {
        const OptionEntry& option = t.options[k++];
        if (option.link.empty()) {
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
        if (option.linkOption < 0 || static_cast<size_t>(option.linkOption) >= count) {
            PathScope at(r, "linkOption");
            return r.fail("tile " + excerpt(Json(option.link)) + " has no option " +
                          std::to_string(option.linkOption));
        }
        return true;
    });
}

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
            step.option = 0;
            if (!readOption(any, "tile", "option", step.tile, step.option, r)) return false;
        } else {
            if (!any.required("tile", step.tile)) return false;
            if (!tileIndex_.count(step.tile)) {
                PathScope at(r, "tile");
                return r.fail("unknown tile id " + excerpt(Json(step.tile)));
            }
        }
        for (auto it = s.begin(); it != s.end(); ++it) {
            const std::string& key = it.key();
            if (key == "op" || key == "tile" || key == "option") continue;
            PathScope at(r, key);
            const bool optionField = contains(kOptionFields, key);
            const bool tileField = contains(kTileFields, key);
            if (onOption ? !optionField : !tileField)
                return r.fail(optionField ? "an option's field: needs \"option\""
                              : tileField ? "a tile's field: not with \"option\""
                                          : "unknown field");
            bool b = false;
            int n = 0;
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

bool BoardFile::build(World& world, std::string& error) {
    const int tileLayer = world.layers().index("Waypoint");
    const int blockerLayer = world.layers().index("Blocker");
    if (tileLayer < 0 || blockerLayer < 0) {
        error = "the project's layer table has no \"Waypoint\" or \"Blocker\" layer";
        return false;
    }

    Scene& scene = world.beginScene("Board", -1);
    tileObjects_.assign(tiles_.size(), nullptr);
    options_.assign(tiles_.size(), {});
    optionPlace_.clear();

    std::vector<std::unique_ptr<GameObject>> staged(tiles_.size());
    std::vector<WaypointGlobals*> globals(tiles_.size(), nullptr);
    for (size_t i = 0; i < tiles_.size(); ++i) {
        staged[i] = world.makeStagedObject(tiles_[i].id);
        GameObject& o = *staged[i];
        tileObjects_[i] = &o;
        o.setLayer(tileLayer);
        globals[i] = &o.addComponent<WaypointGlobals>();
        for (size_t k = 0; k < tiles_[i].options.size(); ++k) {
            Waypoint& w = o.addComponent<Waypoint>();
            const OptionEntry& entry = tiles_[i].options[k];
            w.tileOption = entry.type;
            w.offMeshLink = entry.offMeshLink;
            w.linkActive = entry.linkActive;
            w.activated = entry.activated;
            w.pathfinderMoveMethod = entry.pathfinderMoveMethod;
            options_[i].push_back(&w);
            optionPlace_[&w] = {i, static_cast<int>(k)};
        }
        auto& box = o.addComponent<BoxCollider>();
        box.center = Vec3(0, -0.25f, 0);
        box.size = Vec3(1, 0.5f, 1);
    }
    for (size_t i = 0; i < tiles_.size(); ++i)
        for (size_t k = 0; k < tiles_[i].options.size(); ++k) {
            const OptionEntry& entry = tiles_[i].options[k];
            if (!entry.link.empty())
                options_[i][k]->linkedWaypoint =
                    options_[tileIndex_.at(entry.link)][static_cast<size_t>(entry.linkOption)];
        }

    // Children under their parents, then placements from the roots down so that placing a
    // parent does not move a child already placed.
    std::vector<size_t> depthOrder;
    const std::function<void(size_t)> place = [&](size_t i) {
        if (std::find(depthOrder.begin(), depthOrder.end(), i) != depthOrder.end()) return;
        if (!tiles_[i].parent.empty()) place(tileIndex_.at(tiles_[i].parent));
        depthOrder.push_back(i);
    };
    for (size_t i = 0; i < tiles_.size(); ++i)
        place(i);
    std::vector<std::unique_ptr<GameObject>> roots;
    for (size_t i : depthOrder) {
        if (!tiles_[i].parent.empty())
            world.attachChild(*tileObjects_[tileIndex_.at(tiles_[i].parent)], std::move(staged[i]));
    }
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (staged[i]) roots.push_back(std::move(staged[i]));
    for (size_t i : depthOrder)
        tileObjects_[i]->transform().setPositionAndRotation(tiles_[i].position,
                                                            fromEuler(0, tiles_[i].yaw, 0));

    std::map<std::string, Moveable*> moveables;
    for (const MoveableEntry& m : moveables_) {
        roots.push_back(world.makeStagedObject(m.id));
        Moveable& moveable = roots.back()->addComponent<Moveable>();
        moveable.moveableType = m.type;
        moveables[m.id] = &moveable;
    }
    for (size_t i = 0; i < blockers_.size(); ++i) {
        roots.push_back(world.makeStagedObject("Blocker" + std::to_string(i)));
        GameObject& o = *roots.back();
        o.setLayer(blockerLayer);
        o.transform().setPosition(blockers_[i].center);
        o.addComponent<BoxCollider>().size = blockers_[i].size;
    }
    roots.push_back(world.makeStagedObject("Pathfinder"));
    pathfinder_ = &roots.back()->addComponent<Pathfinder>();
    pathfinder_->waypointMask = LayerMask::of(tileLayer);
    pathfinder_->waypointBlockMask = LayerMask::of(blockerLayer);

    world.adoptRoots(scene, std::move(roots));
    world.notifySceneLoaded(scene);
    // A pathfinder that already ran in this world stays, and the new one is gone.
    pathfinder_ = Pathfinder::pathfinder.get();
    if (!pathfinder_ || &pathfinder_->world() != &world) {
        pathfinder_ = nullptr;
        error = "the path search of another world is still running";
        return false;
    }

    // After creation: the globals' creation hook clears the route reservation.
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const TileEntry& t = tiles_[i];
        WaypointGlobals& g = *globals[i];
        g.playerSpecificTile = t.playerSpecificTile;
        g.canBoostIn = t.canBoostIn;
        g.canBoostOut = t.canBoostOut;
        g.walkable = t.walkable;
        g.playerUsing = t.playerUsing;
        g.playerPathUsing = t.playerPathUsing;
        if (!t.moveable.empty()) g.myMoveable = moveables.at(t.moveable);
    }
    return true;
}

std::vector<std::string> BoardFile::run() {
    std::vector<std::string> lines;
    for (size_t i = 0; i < steps_.size(); ++i) {
        const StepEntry& s = steps_[i];
        if (s.op == "findPath") {
            lines.push_back(describe(i, pathfinder().FindPath(option(s.from, s.fromOption),
                                                              option(s.to, s.toOption), s.player)));
        } else if (s.op == "findPathToEmptyTile") {
            lines.push_back(describe(
                i, pathfinder().FindPathToEmptyTile(option(s.from, s.fromOption), s.player)));
        } else {
            apply(s);
        }
    }
    return lines;
}

void BoardFile::apply(const StepEntry& step) {
    const size_t tile = tileIndex_.at(step.tile);
    if (step.option >= 0) {
        Waypoint& w = *options_[tile][static_cast<size_t>(step.option)];
        for (const auto& [name, value] : step.fields) {
            const bool v = value.get<bool>();
            if (name == "activated")
                w.activated = v;
            else if (name == "linkActive")
                w.linkActive = v;
            else if (name == "offMeshLink")
                w.offMeshLink = v;
        }
        return;
    }
    WaypointGlobals& g = *options_[tile].front()->globals;
    for (const auto& [name, value] : step.fields) {
        if (name == "playerUsing")
            g.playerUsing = value.get<int>();
        else if (name == "playerPathUsing")
            g.playerPathUsing = value.get<int>();
        else if (name == "playerSpecificTile")
            g.playerSpecificTile = value.get<int>();
        else if (name == "walkable")
            g.walkable = value.get<bool>();
        else if (name == "canBoostIn")
            g.canBoostIn = value.get<bool>();
        else if (name == "canBoostOut")
            g.canBoostOut = value.get<bool>();
    }
}

std::string BoardFile::describe(size_t index, const std::vector<Ref<Waypoint>>& path) const {
    const EnumInfo* states = registry_->findEnum(typeid(PlayerStates));
    std::string line = "{\"step\": " + std::to_string(index) + ", \"path\": [";
    for (size_t i = 0; i < path.size(); ++i) {
        const auto place = optionPlace_.find(path[i].get());
        if (i > 0) line += ", ";
        if (place == optionPlace_.end()) {
            line += "null";
            continue;
        }
        line += "{\"tile\": " + Json(tiles_[place->second.first].id).dump() +
                ", \"option\": " + std::to_string(place->second.second);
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
    return *pathfinder_;
}

Waypoint* BoardFile::option(const std::string& tile, int index) const {
    auto it = tileIndex_.find(tile);
    if (it == tileIndex_.end() || it->second >= options_.size() || index < 0) return nullptr;
    const auto& list = options_[it->second];
    return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

GameObject* BoardFile::tileObject(const std::string& tile) const {
    auto it = tileIndex_.find(tile);
    return it == tileIndex_.end() || it->second >= tileObjects_.size() ? nullptr
                                                                       : tileObjects_[it->second];
}

}  // namespace sl
