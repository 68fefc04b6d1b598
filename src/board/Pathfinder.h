// The route search over the waypoint graph: an A* whose nodes are options and whose costs live
// in the tiles' WaypointGlobals. Same-height and boost edges are found by physics rays from the
// option's own axes; link edges are the options' stored links. For each step it also records
// how the character enters the next option (Waypoint::moveMethod). It works on the nodes and
// tiles of its BoardView, which keeps the rays between searches.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/BoardView.h"
#include "board/PlayerStates.h"
#include "board/Waypoint.h"
#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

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
    void onDestroy() override;

    std::vector<Ref<Waypoint>> FindPath(Waypoint* StartWaypoint, Waypoint* TargetWaypoint,
                                        int pNum);
    int GetDistance(const Waypoint* waypointA, const Waypoint* waypointB) const;
    void GetGenericNeighbours(Waypoint* waypoint, int pNum);
    void GetLinkedNeighbours(Waypoint* waypoint, int pNum);
    void GetBoostUpNeighbours(Waypoint* waypoint, int pNum);
    void GetBoostDownNeighbours(Waypoint* waypoint, int pNum);
    void RetracePath(Waypoint* startWaypoint, Waypoint* targetWaypoint);
    std::vector<Ref<Waypoint>> FindPathToEmptyTile(Waypoint* StartWaypoint, int pNum);

    // What the searches have read of the board (read whole when a scene has loaded).
    BoardView& board();

private:
    enum class Pass { Generic, Linked, BoostUp, BoostDown };
    static constexpr uint32_t kNone = BoardView::kNone;
    using Node = BoardView::Node;
    using Tile = BoardView::Tile;

    // Both searches share everything but the goal test, the estimate and a few move methods.
    std::vector<Ref<Waypoint>> Search(Waypoint* start, Waypoint* target, int pNum);
    // The open entry the search expands next.
    size_t Select() const;
    // The neighbour queries of a node: take(node index) for each neighbour found.
    template <class Take>
    void Generic(uint32_t node, Take&& take);
    template <class Take>
    void Linked(uint32_t node, Take&& take);
    template <class Take>
    void BoostUp(uint32_t node, Take&& take);
    template <class Take>
    void BoostDown(uint32_t node, Take&& take);
    // The same into found_.
    void QueryGeneric(uint32_t node);
    void QueryLinked(uint32_t node);
    void QueryBoostUp(uint32_t node);
    void QueryBoostDown(uint32_t node);
    // A public neighbour query: a reading of its own, handed over as Neighbours.
    void Query(Waypoint* waypoint, int pNum, void (Pathfinder::*query)(uint32_t));
    // Hands the search's results over: costs, parents and move methods to the tiles and
    // options, the lists to OpenSet, ClosedSet and Neighbours.
    void Publish();
    // Relaxes the neighbour id of the node current.
    [[gnu::always_inline]] void Relax(uint32_t current, uint32_t id, Pass pass, bool emptyTile);
    PlayerStates MoveMethod(const Node& c, const Node& n, Pass pass, bool emptyTile) const;

    std::unique_ptr<BoardView> board_;
    BoardView::Node goal_;  // where the target is, or the start in the empty-tile search
    // The lists of the search that runs, and the last neighbour query. Open nodes carry their
    // tile's costs for the selection scan, beside them.
    struct Open {
        uint32_t node;
        uint32_t tile;
    };
    std::vector<Open> open_;
    std::vector<int> openF_, openH_;
    std::vector<uint32_t> closed_;
    std::vector<uint32_t> found_;
    bool queried_ = false;  // the running search made a neighbour query
};

}  // namespace sl
