#include "board/Pathfinder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "board/WaypointGlobals.h"
#include "mechanisms/Moveable.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"

namespace sl {

Ref<Pathfinder> Pathfinder::pathfinder;

namespace {

using TileType = Waypoint::TileType;

Vec3 positionOf(const Waypoint& w) {
    return w.gameObject().transform().position();
}

// GetDistance on nodes already read.
[[gnu::always_inline]] inline int distance(const BoardView& view, const BoardView::Node& a,
                                           const BoardView::Node& b) {
    int dx, dy, dz;
    if (a.whole && b.whole) {
        // Whole coordinates subtract exactly: the rounding would change nothing.
        dx = a.grid[0] - b.grid[0];
        dy = a.grid[1] - b.grid[1];
        dz = a.grid[2] - b.grid[2];
    } else {
        dx = roundHalfEven(a.position.x - b.position.x);
        dy = roundHalfEven(a.position.y - b.position.y);
        dz = roundHalfEven(a.position.z - b.position.z);
    }
    int cost = 20 * dy + 10 * std::abs(dx - dz);
    if (a.type == TileType::Elevator) cost += 20;
    if (view.tile(a.tile).used) cost += 30;
    return cost;
}

// The world tells its systems of scene loads; the pathfinder's view reads the new board then,
// rather than on the first tap.
class SceneLoads : public WorldSystem {
public:
    explicit SceneLoads(World& world) : world_(world) {}
    void onSceneUnloading(Scene&) override {
        if (Pathfinder* p = ours()) p->board().clear();
    }
    void onSceneLoaded(Scene&) override {
        if (Pathfinder* p = ours()) p->board().readAll(p->waypointMask, p->waypointBlockMask);
    }

private:
    Pathfinder* ours() const {
        Pathfinder* p = Pathfinder::pathfinder.get();
        return p && &p->world() == &world_ ? p : nullptr;
    }
    World& world_;
};

}  // namespace

Pathfinder::Pathfinder(const Pathfinder& other)
    : Component(other),
      waypointMask(other.waypointMask),
      waypointBlockMask(other.waypointBlockMask) {}

void Pathfinder::onCreate() {
    if (!pathfinder) {
        pathfinder = this;
        world().keepAcrossLoads(gameObject());
        world().system<SceneLoads>();
    } else if (pathfinder.get() != this) {
        world().destroy(gameObject());
    }
}

void Pathfinder::onDestroy() {
    // The view listens to the physics world, which goes after the components' last hooks.
    board_.reset();
}

BoardView& Pathfinder::board() {
    if (!board_) board_ = std::make_unique<BoardView>(world(), world().system<PhysicsWorld>());
    return *board_;
}

std::vector<Ref<Waypoint>> Pathfinder::FindPath(Waypoint* StartWaypoint, Waypoint* TargetWaypoint,
                                                int pNum) {
    if (!TargetWaypoint) {
        OpenSet.clear();
        ClosedSet.clear();
        return {};
    }
    return Search(StartWaypoint, TargetWaypoint, pNum);
}

std::vector<Ref<Waypoint>> Pathfinder::FindPathToEmptyTile(Waypoint* StartWaypoint, int pNum) {
    return Search(StartWaypoint, nullptr, pNum);
}

// A null target is the search for the nearest free tile.
std::vector<Ref<Waypoint>> Pathfinder::Search(Waypoint* start, Waypoint* target, int pNum) {
    BoardView& view = board();
    view.beginReading(pNum, waypointMask, waypointBlockMask);
    open_.clear();
    openF_.clear();
    openH_.clear();
    closed_.clear();
    queried_ = false;
    if (!start || !start->globals) {
        OpenSet.clear();
        ClosedSet.clear();
        return {};
    }
    const uint32_t first = view.nodeOf(*start);
    const uint32_t startTile = view.node(first).tile;
    goal_ = view.node(first);
    if (target) BoardView::place(goal_, positionOf(*target));
    view.node(first).open = true;
    Tile& st = view.tile(startTile);
    st.open = 1;
    open_.push_back({first, startTile});
    openF_.assign(1, st.gCost + st.hCost);
    openH_.assign(1, st.hCost);
    const bool emptyTile = target == nullptr;

    // Nothing the search calls changes the board, so it works on what it has read and hands
    // its results over when it ends.
    while (!open_.empty()) {
        const size_t index = Select();

        const uint32_t current = open_[index].node;
        --view.tile(open_[index].tile).open;
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
        openF_.erase(openF_.begin() + static_cast<std::ptrdiff_t>(index));
        openH_.erase(openH_.begin() + static_cast<std::ptrdiff_t>(index));
        Node& c = view.node(current);
        c.open = false;
        c.closed = true;
        closed_.push_back(current);

        bool goal = false;
        if (target) {
            goal = &view.option(current) == target;
        } else {
            // Every option of the start tile is the start tile: none of them is a goal.
            goal = c.tile != startTile && !view.tile(c.tile).used;
        }
        if (goal) {
            Waypoint* reached = &view.option(current);
            Publish();
            RetracePath(start, reached);
            return Path;
        }

        // The four neighbour queries, each followed by its relaxation.
        // Each neighbour is relaxed as its query finds it: a query reads only what no
        // relaxation writes. The last query's finds are kept for Neighbours.
        queried_ = true;
        Generic(current, [&](uint32_t id) { Relax(current, id, Pass::Generic, emptyTile); });
        Linked(current, [&](uint32_t id) { Relax(current, id, Pass::Linked, emptyTile); });
        BoostUp(current, [&](uint32_t id) { Relax(current, id, Pass::BoostUp, emptyTile); });
        found_.clear();
        BoostDown(current, [&](uint32_t id) {
            found_.push_back(id);
            Relax(current, id, Pass::BoostDown, emptyTile);
        });
    }
    Publish();
    return {};
}

// A lower fCost alone does not win, the hCost must be lower too; among equals the earlier
// entry stays. A stretch of entries none of which beats the choice so far changes nothing, so
// the scan tests eight at a time, four to a vector, and looks closer only where one does.
size_t Pathfinder::Select() const {
    using Four = int __attribute__((vector_size(16)));
    const size_t count = open_.size();
    const int* f = openF_.data();
    const int* h = openH_.data();
    size_t index = 0;
    int bestF = f[0];
    int bestH = h[0];
    size_t i = 1;
    for (; i + 8 <= count; i += 8) {
        Four f0, f1, h0, h1;
        std::memcpy(&f0, f + i, sizeof f0);
        std::memcpy(&f1, f + i + 4, sizeof f1);
        std::memcpy(&h0, h + i, sizeof h0);
        std::memcpy(&h1, h + i + 4, sizeof h1);
        const Four beats = ((f0 <= bestF) & (h0 < bestH)) | ((f1 <= bestF) & (h1 < bestH));
        if ((beats[0] | beats[1] | beats[2] | beats[3]) == 0) continue;
        for (size_t k = i; k < i + 8; ++k)
            if (f[k] <= bestF && h[k] < bestH) {
                bestF = f[k];
                bestH = h[k];
                index = k;
            }
    }
    for (; i < count; ++i)
        if (f[i] <= bestF && h[i] < bestH) {
            bestF = f[i];
            bestH = h[i];
            index = i;
        }
    return index;
}

void Pathfinder::Publish() {
    BoardView& view = *board_;
    for (uint32_t i : view.readTiles()) {
        const Tile& t = view.tile(i);
        if (!t.relaxed) continue;
        WaypointGlobals& g = *t.globals;
        g.gCost = t.gCost;
        g.hCost = t.hCost;
        const Ref<Waypoint>& parent = view.handle(t.parent);
        if (!g.parent.sameTarget(parent)) g.parent = parent;
    }
    for (uint32_t i : view.readNodes()) {
        const Node& n = view.node(i);
        if (!n.relaxed) continue;
        const Ref<Waypoint>& parent = view.handle(n.parent);
        Waypoint& option = view.option(i);
        if (!option.pathfinderParent.sameTarget(parent)) option.pathfinderParent = parent;
        option.pathfinderMoveMethod = n.moveMethod;
    }
    // Written in place: a handle given its own target again costs nothing.
    OpenSet.resize(open_.size());
    for (size_t k = 0; k < open_.size(); ++k)
        OpenSet[k] = view.handle(open_[k].node);
    ClosedSet.resize(closed_.size());
    for (size_t k = 0; k < closed_.size(); ++k)
        ClosedSet[k] = view.handle(closed_[k]);
    // Neighbours keeps what it held when this search made no query.
    if (queried_) {
        Neighbours.clear();
        for (uint32_t i : found_)
            Neighbours.push_back(view.handle(i));
    }
}

inline void Pathfinder::Relax(uint32_t current, uint32_t id, Pass pass, bool emptyTile) {
    BoardView& view = *board_;
    const Node& c = view.node(current);
    const Tile& ct = view.tile(c.tile);
    Node& n = view.node(id);
    // Skips a node that is closed or without globals, or whose tile cannot be walked.
    if (n.tile == kNone || n.closed) return;
    Tile& nt = view.tile(n.tile);
    if (!nt.walkable) return;
    // The generic pass admits an occupied tile only by boosting out and in.
    if (pass == Pass::Generic && nt.occupiedByOther && !(ct.canBoostOut && nt.canBoostIn)) return;
    const int newCost = ct.gCost + distance(view, c, n);
    if (newCost >= nt.gCost && n.open) return;
    nt.gCost = newCost;
    nt.hCost = distance(view, n, goal_);
    nt.parent = current;
    nt.relaxed = true;
    // Every open option of the tile shares its new costs.
    if (nt.open > 0)
        for (size_t k = 0; k < open_.size(); ++k)
            if (open_[k].tile == n.tile) {
                openF_[k] = nt.gCost + nt.hCost;
                openH_[k] = nt.hCost;
            }
    n.parent = current;
    n.moveMethod = MoveMethod(c, n, pass, emptyTile);
    n.relaxed = true;
    if (!n.open) {
        n.open = true;
        ++nt.open;
        open_.push_back({id, n.tile});
        openF_.push_back(nt.gCost + nt.hCost);
        openH_.push_back(nt.hCost);
    }
}

PlayerStates Pathfinder::MoveMethod(const Node& c, const Node& n, Pass pass, bool emptyTile) const {
    using S = PlayerStates;
    const Tile& ct = board_->tile(c.tile);
    const Tile& nt = board_->tile(n.tile);
    const bool currentOccupied = ct.occupiedByOther;
    const bool nRaised = n.raised;
    switch (pass) {
        case Pass::Generic:
            if (currentOccupied) return nRaised ? S::JumpToNext : S::HopDown;
            if (nRaised) return S::HopUp;
            if (!emptyTile && ct.moveable != nt.moveable) {
                const Moveable* platform = nt.moveable ? nt.moveable : ct.moveable;
                if (platform->moveableType == Moveable::MoveableTypes::WeightedPlatform)
                    return S::HopOver;
            }
            return S::Walking;
        case Pass::Linked: {
            const int rc = roundHalfEven(n.position.y - c.position.y);
            switch (c.type) {
                case TileType::LadderBottom:
                    if (rc == 1 && currentOccupied)
                        return nRaised ? S::BoostUp_IntoBoosted : S::BoostUp;
                    if (rc == 1) return nRaised ? S::LadderUp1_IntoBoosted : S::LadderUp1;
                    return nRaised ? S::LadderUp2_IntoBoosted : S::LadderUp2;
                case TileType::LadderTop:
                    if (rc == -1) return nRaised ? S::BoostDown : S::LadderDown1;
                    return nRaised ? S::LadderDown2_IntoBoosted : S::LadderDown2;
                case TileType::PortalDoor:
                    return currentOccupied ? S::HopDown : S::Walking;
                case TileType::Portal:
                    if (n.type == TileType::Portal) return S::Teleport;
                    // Leaving a portal in the empty-tile search, a lever standing up does not
                    // count.
                    if (emptyTile) return nt.occupiedByOther ? S::HopUp : S::Walking;
                    return nRaised ? S::HopUp : S::Walking;
                default:
                    return n.moveMethod;
            }
        }
        case Pass::BoostUp:
            return nRaised ? S::BoostUp_IntoBoosted : S::BoostUp;
        case Pass::BoostDown:
            return S::BoostDown;
    }
    return n.moveMethod;
}

int Pathfinder::GetDistance(const Waypoint* waypointA, const Waypoint* waypointB) const {
    const Vec3 a = positionOf(*waypointA);
    const Vec3 b = positionOf(*waypointB);
    const int dx = roundHalfEven(a.x - b.x);
    const int dy = roundHalfEven(a.y - b.y);
    const int dz = roundHalfEven(a.z - b.z);
    int cost = 20 * dy + 10 * std::abs(dx - dz);
    if (waypointA->tileOption == TileType::Elevator) cost += 20;
    if (waypointA->globals && waypointA->globals->playerUsing != 0) cost += 30;
    return cost;
}

void Pathfinder::Query(Waypoint* waypoint, int pNum, void (Pathfinder::*query)(uint32_t)) {
    BoardView& view = board();
    view.beginReading(pNum, waypointMask, waypointBlockMask);
    found_.clear();
    if (waypoint) (this->*query)(view.nodeOf(*waypoint));
    Neighbours.clear();
    for (uint32_t i : found_)
        Neighbours.push_back(view.handle(i));
}

void Pathfinder::GetGenericNeighbours(Waypoint* waypoint, int pNum) {
    Query(waypoint, pNum, &Pathfinder::QueryGeneric);
}

void Pathfinder::GetLinkedNeighbours(Waypoint* waypoint, int pNum) {
    Query(waypoint, pNum, &Pathfinder::QueryLinked);
}

void Pathfinder::GetBoostUpNeighbours(Waypoint* waypoint, int pNum) {
    Query(waypoint, pNum, &Pathfinder::QueryBoostUp);
}

void Pathfinder::GetBoostDownNeighbours(Waypoint* waypoint, int pNum) {
    Query(waypoint, pNum, &Pathfinder::QueryBoostDown);
}

template <class Take>
void Pathfinder::Generic(uint32_t node, Take&& take) {
    BoardView& view = *board_;
    // The options of the tiles beside at the same height, side by side, where no wall is.
    view.forEachBeside(node, [&](uint32_t id) {
        if (view.node(id).genericNeighbour) take(id);
    });
}

template <class Take>
void Pathfinder::Linked(uint32_t node, Take&& take) {
    BoardView& view = *board_;
    // The links of every option on the node's object.
    view.forEachOwn(node, [&](uint32_t id) {
        if (const uint32_t link = view.node(id).link; link != kNone) {
            view.read(link);
            take(link);
        }
    });
}

template <class Take>
void Pathfinder::BoostUp(uint32_t node, Take&& take) {
    BoardView& view = *board_;
    // Only from on top of another character, with no tile overhead.
    const uint32_t own = view.node(node).tile;
    if (own == kNone || !view.tile(own).occupiedByOther || !view.tile(own).canBoostOut) return;
    const Vec3 o = view.origin(node);
    const Vec3 up = view.up(node);
    if (view.tileHit(o, up, 1.0f) != kNone) return;
    // The sides one level up.
    const Vec3 o1 = o + Vec3(0, 1, 0);
    const Vec3 right = view.right(node);
    const Vec3 forward = view.forward(node);
    for (const Vec3& d : {forward, -forward, right, -right}) {
        if (view.wallHit(o1, d)) continue;
        const uint32_t tile = view.tileHit(o1 + d, -up, 0.4f);
        if (tile == kNone) continue;
        view.forEachOption(tile, [&](uint32_t id) {
            if (view.node(id).boostUpNeighbour) take(id);
        });
    }
}

template <class Take>
void Pathfinder::BoostDown(uint32_t node, Take&& take) {
    BoardView& view = *board_;
    if (view.node(node).type == TileType::Elevator) return;
    // The options of the tiles a level below, where neither a wall nor a tile at this height
    // is in the way.
    view.forEachBelow(node, [&](uint32_t id) {
        if (view.node(id).boostDownNeighbour) take(id);
    });
}

void Pathfinder::QueryGeneric(uint32_t node) {
    found_.clear();
    Generic(node, [&](uint32_t id) { found_.push_back(id); });
}

void Pathfinder::QueryLinked(uint32_t node) {
    found_.clear();
    Linked(node, [&](uint32_t id) { found_.push_back(id); });
}

void Pathfinder::QueryBoostUp(uint32_t node) {
    found_.clear();
    BoostUp(node, [&](uint32_t id) { found_.push_back(id); });
}

void Pathfinder::QueryBoostDown(uint32_t node) {
    found_.clear();
    BoostDown(node, [&](uint32_t id) { found_.push_back(id); });
}

void Pathfinder::RetracePath(Waypoint* startWaypoint, Waypoint* targetWaypoint) {
    Path.clear();
    if (!startWaypoint || !targetWaypoint) return;
    // A chain found by the last search has at most one entry per closed option; anything
    // longer, or a broken chain, was not found by it and gives no path.
    const size_t limit = ClosedSet.size();
    Waypoint* t = targetWaypoint;
    while (t != startWaypoint) {
        Waypoint* previous = t->pathfinderParent.get();
        if (!previous || Path.size() >= limit) {
            Path.clear();
            return;
        }
        t->nextTilePosition = positionOf(*t) - positionOf(*previous);
        t->moveMethod = t->pathfinderMoveMethod;
        Path.emplace_back(t);
        t = previous;
    }
    startWaypoint->moveMethod = startWaypoint->pathfinderMoveMethod;
    Path.emplace_back(startWaypoint);
    std::reverse(Path.begin(), Path.end());
}

}  // namespace sl
