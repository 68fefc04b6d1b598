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
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace sl {

namespace {

struct Fault {
    std::string place;
    std::string what;
};

[[noreturn]] void fault(const std::string& place, const std::string& what) {
    throw Fault{place, what};
}

std::string at(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
}

std::string at(const std::string& place, size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

void onlyKeys(const Json& j, const std::string& place, std::initializer_list<const char*> keys) {
    if (!j.is_object()) fault(place.empty() ? "(top)" : place, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            fault(at(place, it.key()), "unknown field");
}

// The value of a key, or nullptr when absent (an explicit null counts as absent).
const Json* find(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

const Json& require(const Json& j, const std::string& place, const char* key) {
    const Json* v = find(j, key);
    if (!v) fault(at(place, key), "missing");
    return *v;
}

int readInt(const Json& v, const std::string& place) {
    const bool fits = v.is_number_unsigned()
                          ? v.get<unsigned long long>() <= 1000000u
                          : v.is_number_integer() && std::llabs(v.get<long long>()) <= 1000000;
    if (!fits) fault(place, "expected a whole number from -1000000 to 1000000, got " + v.dump());
    return v.get<int>();
}

bool readBool(const Json& v, const std::string& place) {
    if (!v.is_boolean()) fault(place, "expected true or false, got " + v.dump());
    return v.get<bool>();
}

float readNumber(const Json& v, const std::string& place) {
    if (!v.is_number()) fault(place, "expected a number, got " + v.dump());
    return v.get<float>();
}

std::string readText(const Json& v, const std::string& place) {
    if (!v.is_string()) fault(place, "expected a text, got " + v.dump());
    return v.get<std::string>();
}

// Coordinates stay small enough that grid distances and summed costs fit in an int.
float readCoordinate(const Json& v, const std::string& place) {
    const float f = readNumber(v, place);
    if (!(f >= -10000.0f && f <= 10000.0f))
        fault(place, "expected a number from -10000 to 10000, got " + v.dump());
    return f;
}

Vec3 readVec3(const Json& v, const std::string& place) {
    if (!v.is_array() || v.size() != 3) fault(place, "expected three numbers, got " + v.dump());
    return Vec3(readCoordinate(v[0], at(place, 0)), readCoordinate(v[1], at(place, 1)),
                readCoordinate(v[2], at(place, 2)));
}

template <class E>
E readEnum(const Registry& registry, const Json& v, const std::string& place) {
    const EnumInfo* info = registry.findEnum(typeid(E));
    const std::string name = readText(v, place);
    int value = 0;
    if (!info || !info->valueOf(name, value))
        fault(place, "unknown " + (info ? info->name : std::string("value")) + " \"" + name + "\"");
    return static_cast<E>(value);
}

template <class T>
void readOptional(const Json& j, const std::string& place, const char* key, T& out,
                  T (*read)(const Json&, const std::string&)) {
    if (const Json* v = find(j, key)) out = read(*v, at(place, key));
}

const Json& requireList(const Json& j, const std::string& place, const char* key, bool needed) {
    static const Json empty = Json::array();
    const Json* v = find(j, key);
    if (!v) {
        if (needed) fault(at(place, key), "missing");
        return empty;
    }
    if (!v->is_array()) fault(at(place, key), "expected a list");
    return *v;
}

std::string lineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

const char* const kTileFields[] = {"playerUsing", "playerPathUsing", "walkable",
                                   "canBoostIn",  "canBoostOut",     "playerSpecificTile"};
const char* const kOptionFields[] = {"activated", "linkActive", "offMeshLink"};

bool isBoolField(const std::string& name) {
    return name == "walkable" || name == "canBoostIn" || name == "canBoostOut" ||
           name == "activated" || name == "linkActive" || name == "offMeshLink";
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

    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The library's reason follows the position it names in its own words.
        std::string reason = e.what();
        const size_t column = reason.find("column ");
        const size_t colon = column == std::string::npos ? column : reason.find(": ", column);
        reason = colon == std::string::npos ? std::string() : " (" + reason.substr(colon + 2) + ")";
        error = file + ": " + lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) +
                ": not valid JSON" + reason;
        return false;
    }

    try {
        onlyKeys(root, "", {"format", "tiles", "moveables", "blockers", "steps"});
        if (readText(require(root, "", "format"), "format") != "board-1")
            fault("format", "expected \"board-1\"");

        const Json& moveables = requireList(root, "", "moveables", false);
        std::map<std::string, size_t> moveableIndex;
        for (size_t i = 0; i < moveables.size(); ++i) {
            const std::string place = at("moveables", i);
            const Json& m = moveables[i];
            onlyKeys(m, place, {"id", "type"});
            MoveableEntry entry;
            entry.id = readText(require(m, place, "id"), at(place, "id"));
            if (!moveableIndex.emplace(entry.id, i).second) fault(at(place, "id"), "duplicate id");
            entry.type = readEnum<Moveable::MoveableTypes>(registry, require(m, place, "type"),
                                                           at(place, "type"));
            moveables_.push_back(entry);
        }

        const Json& tiles = requireList(root, "", "tiles", true);
        for (size_t i = 0; i < tiles.size(); ++i) {
            const std::string place = at("tiles", i);
            const Json& t = tiles[i];
            onlyKeys(
                t, place,
                {"id", "position", "yaw", "parent", "options", "playerSpecificTile", "canBoostIn",
                 "canBoostOut", "walkable", "playerUsing", "playerPathUsing", "moveable"});
            TileEntry entry;
            entry.id = readText(require(t, place, "id"), at(place, "id"));
            if (!tileIndex_.emplace(entry.id, i).second) fault(at(place, "id"), "duplicate id");
            entry.position = readVec3(require(t, place, "position"), at(place, "position"));
            readOptional(t, place, "yaw", entry.yaw, readCoordinate);
            readOptional(t, place, "parent", entry.parent, readText);
            readOptional(t, place, "playerSpecificTile", entry.playerSpecificTile, readInt);
            readOptional(t, place, "canBoostIn", entry.canBoostIn, readBool);
            readOptional(t, place, "canBoostOut", entry.canBoostOut, readBool);
            readOptional(t, place, "walkable", entry.walkable, readBool);
            readOptional(t, place, "playerUsing", entry.playerUsing, readInt);
            readOptional(t, place, "playerPathUsing", entry.playerPathUsing, readInt);
            readOptional(t, place, "moveable", entry.moveable, readText);
            if (!entry.moveable.empty() && !moveableIndex.count(entry.moveable))
                fault(at(place, "moveable"), "unknown moveable id \"" + entry.moveable + "\"");

            const Json& options = requireList(t, place, "options", true);
            if (options.empty()) fault(at(place, "options"), "a tile needs at least one option");
            for (size_t k = 0; k < options.size(); ++k) {
                const std::string op = at(at(place, "options"), k);
                const Json& o = options[k];
                onlyKeys(o, op,
                         {"type", "link", "linkOption", "offMeshLink", "linkActive", "activated",
                          "pathfinderMoveMethod"});
                OptionEntry option;
                option.type =
                    readEnum<Waypoint::TileType>(registry, require(o, op, "type"), at(op, "type"));
                readOptional(o, op, "link", option.link, readText);
                readOptional(o, op, "linkOption", option.linkOption, readInt);
                option.offMeshLink = option.linkActive = !option.link.empty();
                readOptional(o, op, "offMeshLink", option.offMeshLink, readBool);
                readOptional(o, op, "linkActive", option.linkActive, readBool);
                readOptional(o, op, "activated", option.activated, readBool);
                if (const Json* v = find(o, "pathfinderMoveMethod"))
                    option.pathfinderMoveMethod =
                        readEnum<PlayerStates>(registry, *v, at(op, "pathfinderMoveMethod"));
                entry.options.push_back(option);
            }
            tiles_.push_back(std::move(entry));
        }

        // References between tiles, once every id is known.
        for (size_t i = 0; i < tiles_.size(); ++i) {
            const std::string place = at("tiles", i);
            const TileEntry& t = tiles_[i];
            if (!t.parent.empty()) {
                if (!tileIndex_.count(t.parent))
                    fault(at(place, "parent"), "unknown tile id \"" + t.parent + "\"");
                size_t p = tileIndex_.at(t.parent);
                for (size_t steps = 0;; ++steps) {
                    if (p == i || steps > tiles_.size())
                        fault(at(place, "parent"), "the tile is its own ancestor");
                    if (tiles_[p].parent.empty()) break;
                    p = tileIndex_.at(tiles_[p].parent);
                }
            }
            for (size_t k = 0; k < t.options.size(); ++k) {
                const OptionEntry& o = t.options[k];
                const std::string op = at(at(place, "options"), k);
                if (o.link.empty()) {
                    if (find(tiles[i]["options"][k], "linkOption"))
                        fault(at(op, "linkOption"), "given without a link");
                    continue;
                }
                auto target = tileIndex_.find(o.link);
                if (target == tileIndex_.end())
                    fault(at(op, "link"), "unknown tile id \"" + o.link + "\"");
                const size_t count = tiles_[target->second].options.size();
                if (o.linkOption < 0 || static_cast<size_t>(o.linkOption) >= count)
                    fault(at(op, "linkOption"),
                          "tile \"" + o.link + "\" has no option " + std::to_string(o.linkOption));
            }
        }

        const Json& blockers = requireList(root, "", "blockers", false);
        for (size_t i = 0; i < blockers.size(); ++i) {
            const std::string place = at("blockers", i);
            onlyKeys(blockers[i], place, {"center", "size"});
            BlockerEntry entry;
            entry.center = readVec3(require(blockers[i], place, "center"), at(place, "center"));
            entry.size = readVec3(require(blockers[i], place, "size"), at(place, "size"));
            if (entry.size.x <= 0 || entry.size.y <= 0 || entry.size.z <= 0)
                fault(at(place, "size"), "every size must be above 0");
            blockers_.push_back(entry);
        }

        const auto optionOf = [&](const Json& s, const std::string& place, const char* tileKey,
                                  const char* optionKey, std::string& tile, int& option) {
            tile = readText(require(s, place, tileKey), at(place, tileKey));
            auto it = tileIndex_.find(tile);
            if (it == tileIndex_.end())
                fault(at(place, tileKey), "unknown tile id \"" + tile + "\"");
            if (const Json* v = find(s, optionKey)) option = readInt(*v, at(place, optionKey));
            if (option < 0 || static_cast<size_t>(option) >= tiles_[it->second].options.size())
                fault(at(place, optionKey),
                      "tile \"" + tile + "\" has no option " + std::to_string(option));
        };

        const Json& steps = requireList(root, "", "steps", false);
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string place = at("steps", i);
            const Json& s = steps[i];
            if (!s.is_object()) fault(place, "expected an object");
            StepEntry step;
            step.op = readText(require(s, place, "op"), at(place, "op"));
            if (step.op == "findPath") {
                onlyKeys(s, place, {"op", "from", "fromOption", "to", "toOption", "player"});
                optionOf(s, place, "from", "fromOption", step.from, step.fromOption);
                optionOf(s, place, "to", "toOption", step.to, step.toOption);
                readOptional(s, place, "player", step.player, readInt);
            } else if (step.op == "findPathToEmptyTile") {
                onlyKeys(s, place, {"op", "from", "fromOption", "player"});
                optionOf(s, place, "from", "fromOption", step.from, step.fromOption);
                readOptional(s, place, "player", step.player, readInt);
            } else if (step.op == "set") {
                const bool onOption = find(s, "option") != nullptr;
                if (onOption) {
                    step.option = 0;
                    optionOf(s, place, "tile", "option", step.tile, step.option);
                } else {
                    step.tile = readText(require(s, place, "tile"), at(place, "tile"));
                    if (!tileIndex_.count(step.tile))
                        fault(at(place, "tile"), "unknown tile id \"" + step.tile + "\"");
                }
                for (auto it = s.begin(); it != s.end(); ++it) {
                    const std::string& key = it.key();
                    if (key == "op" || key == "tile" || key == "option") continue;
                    const auto& names = onOption
                                            ? std::vector<std::string>(std::begin(kOptionFields),
                                                                       std::end(kOptionFields))
                                            : std::vector<std::string>(std::begin(kTileFields),
                                                                       std::end(kTileFields));
                    if (std::find(names.begin(), names.end(), key) == names.end()) {
                        const bool optionField =
                            std::find(std::begin(kOptionFields), std::end(kOptionFields), key) !=
                            std::end(kOptionFields);
                        const bool tileField =
                            std::find(std::begin(kTileFields), std::end(kTileFields), key) !=
                            std::end(kTileFields);
                        fault(at(place, key), optionField ? "an option's field: needs \"option\""
                                              : tileField ? "a tile's field: not with \"option\""
                                                          : "unknown field");
                    }
                    if (isBoolField(key))
                        readBool(it.value(), at(place, key));
                    else
                        readInt(it.value(), at(place, key));
                    step.fields.emplace_back(key, it.value());
                }
            } else {
                fault(at(place, "op"), "unknown step \"" + step.op + "\"");
            }
            steps_.push_back(std::move(step));
        }
    } catch (const Fault& f) {
        error = file + ": " + f.place + ": " + f.what;
        return false;
    }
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
