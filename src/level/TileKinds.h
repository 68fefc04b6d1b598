// The tile kinds of the level format (docs/level-format.md). Each kind is a prefab in
// content/prefabs/ that carries what every tile of the kind has (options, collider, layer, mesh,
// materials, animator), and an entry here: whether it stands on a stone column, the fields of
// its own a line may or must give, which object of the prefab is the tile, and the few lines of
// code that join it to the tiles its fields name (when it checks a level and when it builds one).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelFile.h"

namespace sl {

// What a kind's code is given: the level, the tile's line, and a way to report a fault on it.
struct KindContext {
    const LevelFile& level;
    const LevelFile::Tile& tile;
    std::vector<LevelFault>& faults;
    void fault(const std::string& reason) const { faults.push_back({tile.line, reason}); }
};

struct TileKind {
    const char* name;
    const char* prefab;
    bool column;             // the mesh is the stone column for the tile's height
    FieldSpecs fields;       // its own fields, beside those of every tile
    const char* tileObject;  // id of the tile inside the prefab; "" when it is the root
    // Checks what the kind's fields name (that the names exist is checked for every kind).
    void (*check)(const KindContext& c);
    // Adds to the tile's prefab instance what its fields make (links, names, extra objects
    // written into `extra`, which go into the scene after the tile).
    void (*build)(const KindContext& c, nlohmann::json& instance,
                  std::vector<nlohmann::json>& extra);
};

const std::vector<TileKind>& tileKinds();
const TileKind* findTileKind(std::string_view name);
// "plain, ladderFoot, ..." for messages.
std::string tileKindNames();

// The id of the scene object that is the tile (a prefab's inner object has "INSTANCE/INNER").
std::string tileObjectId(const LevelFile::Tile& tile);

// The stone column mesh for a height, or "" when no column reaches it.
std::string columnMesh(float height);

}  // namespace sl
