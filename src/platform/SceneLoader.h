// Reads scene and prefab files (JSON in content/) into staged object trees.
//
// Scene file:  {"objects": [OBJECT, ...]}
// OBJECT:      {"id": "tile_a", "name": "Tile", "tag": "MainCamera", "layer": "Waypoint",
//               "active": true, "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//               "scale": [x, y, z], "components": [COMPONENT, ...], "children": [OBJECT, ...]}
//              or a prefab instance:
//              {"prefab": "characters/character", "id": "p1", (any keys above, applied to
//               the prefab's root; components and children are added),
//               "overrides": {"inner/id": {"name": ..., "active": ..., "position": ...,
//                                          "components": {"Type": {fields}, "Type#1": {...}}}}}
// COMPONENT:   {"type": "Waypoint", "enabled": true, FIELD: VALUE, ...}
// A reference names an object by id ("tile_a"; inside a prefab instance "p1/inner"), or a
// component on it: {"id": "tile_a", "component": "Waypoint", "index": 1}.
// A prefab file holds one OBJECT. Ids are unique within a file; a prefab's ids are prefixed
// with the instance's id. Any fault refuses the whole file with one message naming the file,
// the JSON path and the reason.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/JsonReader.h"

namespace sl {

class World;

class SceneLoader {
public:
    explicit SceneLoader(World& world) : world_(world) {}

    // Builds the scene file's roots (staged, no hooks run). False with `error` on a fault.
    bool readScene(const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
                   ReadError& error);
    // The same for a scene given as a document (a tool's board); `file` names it in messages.
    bool readDocument(const Json& scene, const std::string& file,
                      std::vector<std::unique_ptr<GameObject>>& roots, ReadError& error);
    // Builds one staged tree from a prefab file.
    std::unique_ptr<GameObject> readPrefab(const std::string& prefab, ReadError& error);

private:
    World& world_;
};

// Loads a prefab and adds it to the world under `parent` (or the loaded scene); nullptr with
// `error` on a fault.
GameObject* spawnPrefab(World& world, const std::string& prefab, Transform* parent,
                        std::string& error);

}  // namespace sl
