// The content folder: parsed JSON files (cached), the project file (layer table, build list
// of scenes) and paths of the other assets. Every name a file gives for another content file
// passes isContentPath, so that no content reaches outside the folder.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ContentPath.h"
#include "platform/JsonReader.h"

namespace sl {

class World;

class Content {
public:
    Content(World& world, std::string root);

    const std::string& root() const { return root_; }
    void setRoot(std::string root);
    // The full path of a content file, for messages and for files opened by their own readers
    // (textures, fonts); the name must have passed isContentPath.
    std::string path(std::string_view relative) const;

    // Parsed JSON of content/<relative>; nullptr with the fault in `error` (named by the full
    // path) when the name leaves the folder, or the file is missing, not a regular file, too
    // large or not valid JSON. Files are read once.
    const Json* json(const std::string& relative, ReadError& error);
    bool readText(const std::string& relative, std::string& out, ReadError& error) const;

    // Reads content/project.json: {"layers": {"8": "Waypoint", ...}, "scenes": [...]}. The
    // scenes list is the build list: position 0 the splash, 1 the menu ("LevelManager").
    bool loadProject(ReadError& error);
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
