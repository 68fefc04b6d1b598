// The route search over the waypoint graph: an A* whose nodes are options and whose costs live
// in the tiles' WaypointGlobals. Same-height and boost edges are found by physics rays from the
// option's own axes at search time; link edges are the options' stored links. For each step it
// also records how the character enters the next option (Waypoint::moveMethod).
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "board/SideProbe.h"
#include "board/Waypoint.h"
#include "characters/PlayerStates.h"
#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class GameObject;
class Moveable;
class PhysicsWorld;
class WaypointGlobals;

class Pathfinder : public Component {
public:
    static Ref<Pathfinder> pathfinder;
    std::vector<Ref<Waypoint>> OpenSet;
    std::vector<Ref<Waypoint>> ClosedSet;
    std::vector<Ref<Waypoint>> Neighbours;
    std::vector<Ref<Waypoint>> Path;
    LayerMask waypointMask;
    LayerMask waypointBlockMask;

    Pathfinder() = default;
    Pathfinder(const Pathfinder& other);

    void onCreate() override;
    // Casts the rays of every option's expansion ahead of the searches (when a scene has
    // loaded); changes nothing a search or query reports.
    void WarmUp();

    std::vector<Ref<Waypoint>> FindPath(Waypoint* StartWaypoint, Waypoint* TargetWaypoint,
                                        int pNum);
    int GetDistance(const Waypoint* waypointA, const Waypoint* waypointB) const;
    void GetGenericNeighbours(Waypoint* waypoint, int pNum);
    void GetLinkedNeighbours(Waypoint* waypoint, int pNum);
    void GetBoostUpNeighbours(Waypoint* waypoint, int pNum);
    void GetBoostDownNeighbours(Waypoint* waypoint, int pNum);
    void RetracePath(Waypoint* startWaypoint, Waypoint* targetWaypoint);
    std::vector<Ref<Waypoint>> FindPathToEmptyTile(Waypoint* StartWaypoint, int pNum);

private:
    enum class Pass { Generic, Linked, BoostUp, BoostDown };
    static constexpr uint32_t kNone = UINT32_MAX;

    // What a search or query has read of one tile (one WaypointGlobals). Nothing it calls
    // changes a tile, so each is read once; the costs and parent it finds are kept here and
    // written to the tile when it ends.
    struct Tile {
        WaypointGlobals* globals = nullptr;
        int gCost = 0;
        int hCost = 0;
        Waypoint* parent = nullptr;
        bool relaxed = false;  // gCost, hCost and parent are this search's
        uint32_t open = 0;     // how many of the tile's options are open
        bool used = false;     // playerUsing is not 0
        bool occupiedByOther = false;
        bool walkable = false;
        bool canBoostIn = false;
        bool canBoostOut = false;
        const Moveable* moveable = nullptr;
    };
    // One option (a node of the graph) as read, with its tile, and the predecessor and move
    // method the search gives it.
    struct Node {
        Waypoint* option = nullptr;
        uint32_t tile = kNone;
        Vec3 position{0, 0, 0};
        Waypoint::TileType type = Waypoint::TileType::Generic;
        bool raised = false;
        bool genericNeighbour = false;  // passes the generic query's tests
        bool boostUpNeighbour = false;
        bool boostDownNeighbour = false;
        Waypoint* link = nullptr;  // linkedWaypoint when the link can be followed now
        bool open = false;
        bool closed = false;
        bool relaxed = false;  // parent and moveMethod are this search's
        Waypoint* parent = nullptr;
        PlayerStates moveMethod = PlayerStates::Sitting;
    };
    // An option a neighbour query found, with its node.
    struct Found {
        Waypoint* option;
        uint32_t node;  // kNone for an option without globals
    };
    // Where the rays of the neighbour queries start (the option's position, raised by 0.25)
    // and the axes of the option's object.
    struct Frame {
        Vec3 origin;
        Vec3 right;
        Vec3 forward;
        Vec3 up;
    };

    // Both searches share everything but the goal test, the estimate and a few move methods.
    std::vector<Ref<Waypoint>> Search(Waypoint* start, Waypoint* target, int pNum);
    static Frame FrameOf(const Waypoint& waypoint);
    // The neighbour queries, into found_; the public ones hand it over as Neighbours.
    void QueryGeneric(const Waypoint& waypoint, const Frame& frame);
    void QueryLinked(const Waypoint& waypoint);
    void QueryBoostUp(const Waypoint& waypoint, const Frame& frame, int pNum);
    void QueryBoostDown(const Waypoint& waypoint, const Frame& frame);
    // Hands the search's results over: costs, parents and move methods to the tiles and
    // options, the lists to OpenSet, ClosedSet and Neighbours.
    void Publish();
    void Relax(uint32_t current, Pass pass, bool emptyTile);
    PlayerStates MoveMethod(const Node& c, const Node& n, Pass pass, bool emptyTile) const;
    // GetDistance on an option already read.
    int Distance(const Node& a, const Vec3& bPosition) const;
    // The object of the collider hit by the ray, or nullptr when it hits nothing.
    GameObject* TileHit(const Vec3& origin, const Vec3& direction, float length, LayerMask mask);
    // A 1-long ray against the blocker layers.
    bool Blocked(const Vec3& origin, const Vec3& direction);
    // The generic and boost-down queries cast the same two rays along each axis of the option
    // (a wall beside it, a tile beside it at the same height); for the expanded option each
    // comes from its probe, cast once while it holds. Sides are numbered right, -right,
    // forward, -forward.
    bool SideBlocked(const Waypoint& option, int side, const Vec3& origin, const Vec3& direction);
    GameObject* SideTile(const Waypoint& option, int side, const Vec3& origin, const Vec3& down);
    // The boost-down query's ray one level lower, cast once per side in the same way.
    GameObject* SideBelow(const Waypoint& option, int side, const Vec3& origin, const Vec3& down);
    // One side's result from the expanded option's probe, cast on first use; for any other
    // option the ray is cast every time.
    template <class T, class F>
    T Probed(const Waypoint& option, int side, bool (SideProbe::Results::*cast)[4],
             T (SideProbe::Results::*result)[4], F&& ray);
    PhysicsWorld& Physics();
    // The component as an option, or nullptr. Whether a dynamic type is an option is asked of
    // the language once per type: a failed cast compares type names, and every tile's collider
    // and globals fail it on every hit.
    Waypoint* AsOption(Component& c);

    // Forgets what was read: a search or query starts by reading the board afresh.
    void StartReading(int pNum);
    // The node of an option, read on first use; kNone for an option without globals.
    uint32_t NodeOf(Waypoint& option);
    uint32_t TileOf(WaypointGlobals& globals);
    // The nodes of every live Waypoint component of the object that has its globals, in
    // component order: the count at the returned index of objectOptions_, then the nodes.
    uint32_t OptionsOf(GameObject& tile);
    // Calls f(node index, node) for each of them.
    template <class F>
    void ForEachOption(GameObject& tile, F&& f);
    // What was read under a key (an object, option or globals): an index into objectOptions_,
    // nodes_ or tiles_.
    struct Known {
        const void* key = nullptr;
        uint32_t value = 0;
        uint32_t reading = 0;  // in use when it equals reading_
    };
    // The key's slot in known_, or the free slot where it goes.
    Known& Slot(const void* key);
    // Doubles known_, keeping the slots in use.
    void Grow();

    // The rays around the option being expanded: its own results when they still hold.
    void BeginProbe(Waypoint& option);
    SideProbe::Results* probe_ = nullptr;
    const Waypoint* probeOption_ = nullptr;
    uint64_t boardStamp_ = 0;  // the physics world's ray stamp as the running search started
    PhysicsWorld* physics_ = nullptr;
    struct OptionType {
        const std::type_info* type;
        bool option;
    };
    std::vector<OptionType> optionTypes_;
    // What the running search or query has read.
    int pNum_ = 0;
    std::vector<Tile> tiles_;
    std::vector<Node> nodes_;
    std::vector<uint32_t> objectOptions_;  // OptionsOf's lists
    std::vector<Known> known_;             // open addressing on the key's address
    size_t knownCount_ = 0;
    uint32_t reading_ = 0;
    Vec3 goalPosition_{0, 0, 0};  // of the target, or of the start in the empty-tile search
    // The lists of the search that runs, and the last neighbour query. Open nodes carry their
    // tile's costs for the selection scan.
    struct Open {
        uint32_t node;
        uint32_t tile;
        int fCost;
        int hCost;
    };
    std::vector<Open> open_;
    std::vector<uint32_t> closed_;
    std::vector<Found> found_;
    bool queried_ = false;  // the running search made a neighbour query
};

}  // namespace sl
