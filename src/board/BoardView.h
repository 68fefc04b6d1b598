// The route search's read model of the board: every option it has met as a flat node record,
// every tile (WaypointGlobals) as a tile record, and the rays cast around each option. All that
// a search reads of the scene goes through here, so the rule for what may be kept lives here:
// - an option's side rays (a wall beside it, the tile beside it, the tile a level below that)
//   hold until the physics world tells of a collider change on the tile or wall layers inside
//   the box those rays stay in, the option's object moves, or the search's masks change;
// - which options an object has, an option's tile and its link target hold while the world's
//   structure (objects, components, parents) is unchanged and the handles still name them;
// - an option's position and axes hold while its transform has not moved;
// - what characters and mechanisms write (occupancy, reservations, flags, links, types, costs)
//   is read again on first use in every reading.
// A reading is one search or query: nothing in it changes the board.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "board/PlayerStates.h"
#include "board/Waypoint.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class Component;
class GameObject;
class Moveable;
class PhysicsWorld;
class World;
class WaypointGlobals;

class BoardView {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // One tile as read, with the search's bookkeeping for it: one cache line.
    struct alignas(64) Tile {
        WaypointGlobals* globals = nullptr;
        Ref<WaypointGlobals> handle;
        uint32_t reading = 0;  // the reading the fields below are from
        int gCost = 0;
        int hCost = 0;
        bool used = false;  // playerUsing is not 0
        bool occupiedByOther = false;
        bool reservedByOther = false;  // by another character's route
        int owner = 0;                 // playerSpecificTile
        bool walkable = false;
        bool canBoostIn = false;
        bool canBoostOut = false;
        const Moveable* moveable = nullptr;
        uint32_t parent = kNone;  // node the search reached the tile from
        bool relaxed = false;     // gCost, hCost and parent are the search's
        uint32_t open = 0;        // how many of the tile's options are open
    };

    // One option as read, with the search's bookkeeping for it: one cache line.
    struct alignas(64) Node {
        uint32_t tile = kNone;  // kNone for an option without globals
        uint32_t reading = 0;   // the reading the fields below are from
        Vec3 position{0, 0, 0};
        // The position in whole units when every coordinate is one (as on most boards), so
        // that distances between such nodes need no rounding.
        bool whole = false;
        int grid[3] = {0, 0, 0};
        Waypoint::TileType type = Waypoint::TileType::Generic;
        bool raised = false;
        bool genericNeighbour = false;  // passes the generic query's tests
        bool boostUpNeighbour = false;
        bool boostDownNeighbour = false;
        uint32_t link = kNone;  // the linked node when the link can be followed now
        bool open = false;
        bool closed = false;
        bool relaxed = false;  // parent and moveMethod are the search's
        uint32_t parent = kNone;
        PlayerStates moveMethod = PlayerStates::Sitting;
    };

    // Sets a node's position and its whole-unit form.
    static void place(Node& n, const Vec3& position);

    BoardView(World& world, PhysicsWorld& physics);
    ~BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // Forgets everything (a scene is going away).
    void clear();
    // Reads every option of the scene and casts its side rays, so that the first search finds
    // them kept.
    void readAll(LayerMask tiles, LayerMask walls);

    // Starts a reading for the character pNum with the search's masks.
    void beginReading(int pNum, LayerMask tiles, LayerMask walls);
    // The option's node, read for this reading.
    uint32_t nodeOf(Waypoint& option);
    // Reads a node for this reading (once; a node met again keeps what the search gave it).
    void read(uint32_t i) {
        if (nodes_[i].reading != reading_) refresh(i);
    }
    Node& node(uint32_t i) { return nodes_[i]; }
    const Node& node(uint32_t i) const { return nodes_[i]; }
    Tile& tile(uint32_t i) { return tiles_[i]; }
    const Tile& tile(uint32_t i) const { return tiles_[i]; }
    // A node's option, and a handle to it.
    Waypoint& option(uint32_t i) const { return *kept_[i].option; }
    const Ref<Waypoint>& handle(uint32_t i) const { return kept_[i].handle; }
    // Nodes and tiles read in this reading, in the order they were first read.
    const std::vector<uint32_t>& readNodes() const { return readNodes_; }
    const std::vector<uint32_t>& readTiles() const { return readTiles_; }

    // The side rays of a node, sides numbered right, -right, forward, -forward: a wall within
    // 1 along the side; the object of the tile beside it (0.4 down from 0.25 above, one step
    // along); the object of the tile a level below that. kNone: no tile.
    bool blocked(uint32_t i, int side) {
        const Sides& s = sides_[i];
        return (s.blockedCast >> side & 1) ? (s.blocked >> side & 1) : castBlocked(i, side);
    }
    uint32_t beside(uint32_t i, int side) {
        const Sides& s = sides_[i];
        return (s.besideCast >> side & 1) ? s.beside[side] : castBeside(i, side);
    }
    uint32_t below(uint32_t i, int side) {
        const Sides& s = sides_[i];
        return (s.belowCast >> side & 1) ? s.below[side] : castBelow(i, side);
    }
    // The node's unit axes and where its rays start (0.25 above its position).
    Vec3 origin(uint32_t i) const { return nodes_[i].position + Vec3(0, 0.25f, 0); }
    const Vec3& right(uint32_t i) const { return kept_[i].right; }
    const Vec3& forward(uint32_t i) const { return kept_[i].forward; }
    const Vec3& up(uint32_t i) const { return kept_[i].up; }
    // Rays not kept: the object a ray hits on the tile layers, or kNone; whether a 1-long ray
    // meets a wall.
    uint32_t tileHit(const Vec3& origin, const Vec3& direction, float length);
    bool wallHit(const Vec3& origin, const Vec3& direction);
    // How many rays the view has cast.
    uint64_t raysCast() const { return raysCast_; }

    // Calls f(node index) for each option of an object that has a tile in this reading, in
    // component order.
    template <class F>
    void forEachOption(uint32_t object, F&& f) {
        if (objects_[object].structure != structure_) readObject(object);
        const uint32_t first = objects_[object].first;
        const uint32_t end = first + objects_[object].count;
        for (uint32_t k = first; k < end; ++k) {
            const uint32_t i = objectOptions_[k];
            read(i);
            if (nodes_[i].tile != kNone) f(i);
        }
    }

    // The options of the tiles beside a node that no wall hides, side by side in the order of
    // the sides (the generic query's candidates); and those of the tiles a level below where
    // neither a wall nor a tile at the node's height is in the way, sides in the order forward,
    // -forward, right, -right (the boost-down query's). Calls f(node index) for each that has
    // a tile in this reading.
    template <class F>
    void forEachBeside(uint32_t i, F&& f) {
        if (lists_[i].structure != structure_) list(i);
        forEachIn(lists_[i].besideFirst, lists_[i].besideCount, f);
    }
    template <class F>
    void forEachBelow(uint32_t i, F&& f) {
        if (lists_[i].structure != structure_) list(i);
        forEachIn(lists_[i].belowFirst, lists_[i].belowCount, f);
    }
    // The same for the options on the node's own object (its own included).
    template <class F>
    void forEachOwn(uint32_t i, F&& f) {
        if (lists_[i].structure != structure_) list(i);
        forEachIn(lists_[i].ownFirst, lists_[i].ownCount, f);
    }

private:
    template <class F>
    void forEachIn(uint32_t first, uint32_t count, F&& f) {
        for (uint32_t k = first; k < first + count; ++k) {
            const uint32_t n = candidates_[k];
            read(n);
            if (nodes_[n].tile != kNone) f(n);
        }
    }
    // Where a node's candidates are in candidates_, as of a structure version (0: to be
    // listed again).
    struct Lists {
        uint64_t structure = 0;
        uint32_t besideFirst = 0, besideCount = 0;
        uint32_t belowFirst = 0, belowCount = 0;
        uint32_t ownFirst = 0, ownCount = 0;
    };
    void list(uint32_t i);
    // The object record of a node's own object.
    uint32_t objectOf(uint32_t i);

    // What is kept of a node between readings: what each reading compares first, in one
    // cache line.
    struct alignas(64) Kept {
        Waypoint* option = nullptr;    // alive while `handle` names it
        uint64_t structure = 0;        // the world's structure version `option` and `tile` hold at
        uint64_t poseSeen = 0;         // the world's pose counter when the pose was last compared
        uint64_t pose = 0;             // the transform's pose version of position and axes
        Ref<WaypointGlobals> globals;  // as the tile was found from
        Ref<Waypoint> linked;          // as linkNode was found from
        uint32_t linkNode = kNone;
        bool linkKnown = false;
        uint32_t object = kNone;  // of the option's own object, found on first use
        Ref<Waypoint> handle;
        Vec3 right{1, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
    };
    // A node's side rays as last cast: a bit per side tells which are kept.
    struct Sides {
        uint8_t blockedCast = 0, blocked = 0, besideCast = 0, belowCast = 0;
        uint32_t beside[4] = {kNone, kNone, kNone, kNone};
        uint32_t below[4] = {kNone, kNone, kNone, kNone};
    };
    // The box a node's side rays stay in; any = some ray is kept.
    struct RayBox {
        Vec3 min{0, 0, 0}, max{0, 0, 0};
        bool any = false;
    };
    struct Object {
        GameObject* object = nullptr;
        Ref<GameObject> handle;
        uint64_t structure = 0;  // the world's structure version its options hold at
        uint32_t first = 0;      // its options' nodes in objectOptions_
        uint32_t count = 0;
    };

    // Reads a node's fields for this reading, and its placement when it moved.
    void refresh(uint32_t i);
    bool castBlocked(uint32_t i, int side);
    uint32_t castBeside(uint32_t i, int side);
    uint32_t castBelow(uint32_t i, int side);
    void readPlacement(uint32_t i);
    void readObject(uint32_t object);
    uint32_t nodeIndex(Waypoint& option);
    uint32_t tileIndex(WaypointGlobals& globals);
    uint32_t objectIndex(GameObject& object);
    void readTile(uint32_t t);
    void dropRays(uint32_t i);
    void heard(const Vec3& min, const Vec3& max, LayerMask layers);
    Vec3 sideOf(uint32_t i, int side) const;
    // The component as an option, or nullptr; asked of the language once per dynamic type.
    Waypoint* asOption(Component& c);

    World& world_;
    PhysicsWorld& physics_;
    int listener_ = 0;
    LayerMask tileMask_, wallMask_;
    int pNum_ = 0;
    uint32_t reading_ = 0;
    uint64_t structure_ = 0;
    uint64_t poseCounter_ = 0;
    uint64_t raysCast_ = 0;
    std::vector<Node> nodes_;
    std::vector<Kept> kept_;  // beside nodes_
    std::vector<Sides> sides_;
    std::vector<Lists> lists_;
    std::vector<uint32_t> candidates_;
    std::vector<RayBox> boxes_;
    std::vector<Tile> tiles_;
    std::vector<Object> objects_;
    std::vector<uint32_t> objectOptions_;  // the nodes of each object's live Waypoints
    std::unordered_map<const void*, uint32_t> nodeOf_, tileOf_, objectOf_;
    std::vector<uint32_t> readNodes_, readTiles_;
    struct OptionType {
        const std::type_info* type;
        bool option;
    };
    std::vector<OptionType> optionTypes_;
};

}  // namespace sl
