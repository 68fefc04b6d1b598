// Board files (docs: shared board-format): a waypoint graph without the rest of a level, and a
// list of search steps to run on it. Read and checked first, then built into a world as one
// object per tile, blocker and moving platform, with one Pathfinder whose state persists.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/PlayerStates.h"
#include "board/Waypoint.h"
#include "mechanisms/Moveable.h"
#include "platform/JsonReader.h"
#include "platform/Math.h"

namespace sl {

class GameObject;
class Pathfinder;
class Registry;
class World;

class BoardFile {
public:
    // Reads and checks a board; false with "FILE: PLACE: FAULT" in `error`. Nothing is built.
    bool parse(const std::string& text, const std::string& file, const Registry& registry,
               std::string& error);
    // Builds the parsed board into the world (its loaded scene is replaced). False with a
    // message when the project lacks the "Waypoint" or "Blocker" layer.
    bool build(World& world, std::string& error);
    // Runs every step in order; one output line per query step.
    std::vector<std::string> run();

    Pathfinder& pathfinder() const;
    // The option by tile id and index, or nullptr.
    Waypoint* option(const std::string& tile, int index = 0) const;
    GameObject* tileObject(const std::string& tile) const;

private:
    struct OptionEntry {
        Waypoint::TileType type = Waypoint::TileType::Generic;
        std::string link;  // tile id, empty = no link
        int linkOption = 0;
        bool offMeshLink = false;
        bool linkActive = false;
        bool activated = false;
        PlayerStates pathfinderMoveMethod = PlayerStates::Sitting;
    };
    struct TileEntry {
        std::string id;
        Vec3 position{0, 0, 0};
        float yaw = 0;
        std::string parent;
        std::vector<OptionEntry> options;
        int playerSpecificTile = 0;
        bool canBoostIn = true;
        bool canBoostOut = true;
        bool walkable = true;
        int playerUsing = 0;
        int playerPathUsing = 0;
        std::string moveable;
    };
    struct MoveableEntry {
        std::string id;
        Moveable::MoveableTypes type = Moveable::MoveableTypes::Spinner;
    };
    struct BlockerEntry {
        Vec3 center{0, 0, 0};
        Vec3 size{1, 1, 1};
    };
    struct StepEntry {
        std::string op;
        std::string from, to, tile;
        int fromOption = 0, toOption = 0, option = -1, player = 0;
        std::vector<std::pair<std::string, Json>> fields;  // of a "set" step
    };

    bool readRoot(const Json& root, JsonReader& r);
    bool readTile(const Json& t, const std::map<std::string, size_t>& moveables, JsonReader& r);
    bool checkLinks(size_t tile, const Json& t, JsonReader& r) const;
    bool readStep(const Json& s, JsonReader& r);
    // The board as a scene document: a tile prefab per tile with its options, its moving
    // platforms, blockers and the path search.
    Json sceneDocument() const;
    // A step's tile and option by id and index, both checked.
    bool readOption(const JsonObject& s, const char* tileKey, const char* optionKey,
                    std::string& tile, int& option, JsonReader& r) const;
    void apply(const StepEntry& step);
    std::string describe(size_t index, const std::vector<Ref<Waypoint>>& path) const;

    const Registry* registry_ = nullptr;
    std::vector<TileEntry> tiles_;
    std::vector<MoveableEntry> moveables_;
    std::vector<BlockerEntry> blockers_;
    std::vector<StepEntry> steps_;
    std::map<std::string, size_t> tileIndex_;

    // Built.
    std::vector<GameObject*> tileObjects_;
    std::vector<std::vector<Waypoint*>> options_;
    std::map<const Waypoint*, std::pair<size_t, int>> optionPlace_;
    Pathfinder* pathfinder_ = nullptr;
};

}  // namespace sl
