// The route search over the waypoint graph: an A* whose nodes are options and whose costs live
// in the tiles' WaypointGlobals. Same-height and boost edges are found by physics rays from the
// option's own axes at search time; link edges are the options' stored links. For each step it
// also records how the character enters the next option (Waypoint::moveMethod).
#pragma once

#include <typeinfo>
#include <vector>

#include "board/SideProbe.h"
#include "characters/PlayerStates.h"
#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class GameObject;
class PhysicsWorld;
class Waypoint;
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
    ~Pathfinder() override;

    void onCreate() override;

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

    // Both searches share everything but the goal test, the estimate and a few move methods.
    std::vector<Ref<Waypoint>> Search(Waypoint* start, Waypoint* target, int pNum);
    // The neighbour queries, into found_; the public ones hand it over as Neighbours.
    void QueryGeneric(Waypoint* waypoint, int pNum);
    void QueryLinked(Waypoint* waypoint, int pNum);
    void QueryBoostUp(Waypoint* waypoint, int pNum);
    void QueryBoostDown(Waypoint* waypoint, int pNum);
    // Hands the search's lists over to OpenSet, ClosedSet and Neighbours.
    void Publish();
    void Relax(Waypoint& current, Pass pass, Waypoint* start, Waypoint* target, int pNum);
    PlayerStates MoveMethod(const Waypoint& c, const Waypoint& n, Pass pass, bool emptyTile,
                            int pNum) const;
    // The object of the collider hit by the ray, or nullptr when it hits nothing.
    GameObject* TileHit(const Vec3& origin, const Vec3& direction, float length, LayerMask mask);
    // A 1-long ray against the blocker layers.
    bool Blocked(const Vec3& origin, const Vec3& direction);
    // The generic and boost-down queries cast the same two rays along each axis of the option
    // (a wall beside it, a tile beside it at the same height); while one option is expanded
    // each is cast once. Sides are numbered right, -right, forward, -forward.
    bool SideBlocked(const Waypoint& option, int side, const Vec3& origin, const Vec3& direction);
    GameObject* SideTile(const Waypoint& option, int side, const Vec3& origin, const Vec3& down);
    // The boost-down query's ray one level lower, cast once per side in the same way.
    GameObject* SideBelow(const Waypoint& option, int side, const Vec3& origin, const Vec3& down);
    PhysicsWorld& Physics();
    // The component as an option, or nullptr. Whether a dynamic type is an option is asked of
    // the language once per type: a failed cast compares type names, and every tile's collider
    // and globals fail it on every hit.
    Waypoint* AsOption(Component& c);
    // Calls f for every live Waypoint component of the object that has its globals, in
    // component order.
    template <class F>
    void ForEachOption(GameObject& tile, F&& f);

    bool inOpen(const Waypoint& w) const;
    bool inClosed(const Waypoint& w) const;
    void markOpen(Waypoint& w, bool on);
    void markClosed(Waypoint& w);
    void clearMarks();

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
    // The lists of the search that runs, and the last neighbour query.
    std::vector<Waypoint*> open_;
    std::vector<WaypointGlobals*> openGlobals_;  // open_'s tiles, for the selection scan
    std::vector<Waypoint*> closed_;
    std::vector<Waypoint*> found_;
    bool queried_ = false;  // the running search made a neighbour query
};

}  // namespace sl
