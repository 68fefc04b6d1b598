// The content folder: parsed JSON files (cached), the project file (layer table, build list
// of scenes) and paths of the other assets.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class World;
using Json = nlohmann::json;

class Content {
public:
    Content(World& world, std::string root);

    const std::string& root() const { return root_; }
    void setRoot(std::string root);
    std::string path(std::string_view relative) const;

    // Parsed JSON of content/<relative>; nullptr with a reason naming the file when missing or
    // not valid JSON. Files are read once.
    const Json* json(const std::string& relative, std::string& error);
    bool readText(const std::string& relative, std::string& out) const;

    // Reads content/project.json: {"layers": {"8": "Waypoint", ...}, "scenes": [...]}. The
    // scenes list is the build list: position 0 the splash, 1 the menu ("LevelManager").
    bool loadProject(std::string& error);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view scene) const;
    std::string sceneFile(std::string_view scene) const {
        return "scenes/" + std::string(scene) + ".json";
    }
    std::string prefabFile(std::string_view prefab) const {
        return "prefabs/" + std::string(prefab) + ".json";
    }

private:
    World& world_;
    std::string root_;
    std::map<std::string, std::unique_ptr<Json>> cache_;
    std::vector<std::string> buildList_;
};

}  // namespace sl
