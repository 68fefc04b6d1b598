#include "board/Pathfinder.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "mechanisms/Moveable.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"

namespace sl {

Ref<Pathfinder> Pathfinder::pathfinder;

namespace {

using TileType = Waypoint::TileType;

bool occupiedByOther(const WaypointGlobals& g, int pNum) {
    return g.playerUsing != 0 && g.playerUsing != pNum;
}

bool reservedByOther(const WaypointGlobals& g, int pNum) {
    return g.playerPathUsing != 0 && g.playerPathUsing != pNum;
}

// A lever standing up is climbed like a character.
bool raised(const Waypoint& w, int pNum) {
    return occupiedByOther(*w.globals, pNum) || (w.tileOption == TileType::Lever && !w.activated);
}

Vec3 positionOf(const Waypoint& w) {
    return w.transform().position();
}

}  // namespace

template <class F>
void Pathfinder::ForEachOption(GameObject& tile, F&& f) {
    for (const auto& c : tile.components())
        if (!c->destroyed())
            if (Waypoint* w = AsOption(*c); w && w->globals) f(*w);
}

Pathfinder::Pathfinder(const Pathfinder& other)
    : Component(other),
      waypointMask(other.waypointMask),
      waypointBlockMask(other.waypointBlockMask) {}

Pathfinder::~Pathfinder() {
    clearMarks();
}

void Pathfinder::onCreate() {
    if (!pathfinder) {
        pathfinder = this;
        world().keepAcrossLoads(gameObject());
    } else if (pathfinder.get() != this) {
        world().destroy(gameObject());
    }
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
    clearMarks();
    OpenSet.clear();
    ClosedSet.clear();
    open_.clear();
    openGlobals_.clear();
    closed_.clear();
    queried_ = false;
    if (!start || !start->globals) return {};
    open_.push_back(start);
    openGlobals_.push_back(start->globals.get());
    markOpen(*start, true);
    boardStamp_ = Physics().rayStamp(waypointMask | waypointBlockMask);

    // Nothing the search calls can destroy an option, so it works on plain pointers and
    // hands its lists over as handles when it ends.
    while (!open_.empty()) {
        size_t index = 0;
        const WaypointGlobals* best = openGlobals_[0];
        for (size_t i = 1; i < openGlobals_.size(); ++i) {
            const WaypointGlobals* g = openGlobals_[i];
            if (g->fCost() <= best->fCost() && g->hCost < best->hCost) {
                best = g;
                index = i;
            }
        }

        Waypoint* current = open_[index];
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
        openGlobals_.erase(openGlobals_.begin() + static_cast<std::ptrdiff_t>(index));
        markOpen(*current, false);
        closed_.push_back(current);
        markClosed(*current);

        Waypoint* goal = nullptr;
        if (target) {
            if (current == target) goal = target;
        } else if (current->globals != start->globals && current->globals->playerUsing == 0) {
            // Every option of the start tile is the start tile: none of them is a goal.
            goal = current;
        }
        if (goal) {
            Publish();
            RetracePath(start, goal);
            return Path;
        }

        BeginProbe(*current);
        queried_ = true;
        QueryGeneric(current, pNum);
        Relax(*current, Pass::Generic, start, target, pNum);
        QueryLinked(current, pNum);
        Relax(*current, Pass::Linked, start, target, pNum);
        QueryBoostUp(current, pNum);
        Relax(*current, Pass::BoostUp, start, target, pNum);
        QueryBoostDown(current, pNum);
        probe_ = nullptr;
        probeOption_ = nullptr;
        Relax(*current, Pass::BoostDown, start, target, pNum);
    }
    Publish();
    return {};
}

void Pathfinder::Publish() {
    const auto handles = [](std::vector<Ref<Waypoint>>& to, const std::vector<Waypoint*>& from) {
        to.assign(from.begin(), from.end());
    };
    handles(OpenSet, open_);
    handles(ClosedSet, closed_);
    // Neighbours keeps what it held when this search made no query.
    if (queried_) handles(Neighbours, found_);
}

void Pathfinder::Relax(Waypoint& c, Pass pass, Waypoint* start, Waypoint* target, int pNum) {
    WaypointGlobals& cg = *c.globals;
    for (Waypoint* n : found_) {
        WaypointGlobals* ngp = n->globals.get();
        if (!ngp) continue;
        WaypointGlobals& ng = *ngp;
        if (!ng.walkable || inClosed(*n)) continue;
        if (pass == Pass::Generic && occupiedByOther(ng, pNum) &&
            !(cg.canBoostOut && ng.canBoostIn))
            continue;
        const int newCost = cg.gCost + GetDistance(&c, n);
        const bool open = inOpen(*n);
        if (newCost >= ng.gCost && open) continue;
        ng.gCost = newCost;
        ng.hCost = GetDistance(n, target ? target : start);
        if (ng.parent.get() != &c) ng.parent = &c;
        if (n->pathfinderParent.get() != &c) n->pathfinderParent = &c;
        n->pathfinderMoveMethod = MoveMethod(c, *n, pass, target == nullptr, pNum);
        if (!open) {
            open_.push_back(n);
            openGlobals_.push_back(ngp);
            markOpen(*n, true);
        }
    }
}

PlayerStates Pathfinder::MoveMethod(const Waypoint& c, const Waypoint& n, Pass pass, bool emptyTile,
                                    int pNum) const {
    using S = PlayerStates;
    const WaypointGlobals& cg = *c.globals;
    const WaypointGlobals& ng = *n.globals;
    const bool currentOccupied = occupiedByOther(cg, pNum);
    const bool nRaised = raised(n, pNum);
    switch (pass) {
        case Pass::Generic:
            if (currentOccupied) return nRaised ? S::JumpToNext : S::HopDown;
            if (nRaised) return S::HopUp;
            if (!emptyTile && cg.myMoveable.get() != ng.myMoveable.get()) {
                const Moveable* platform =
                    ng.myMoveable ? ng.myMoveable.get() : cg.myMoveable.get();
                if (platform->moveableType == Moveable::MoveableTypes::WeightedPlatform)
                    return S::HopOver;
            }
            return S::Walking;
        case Pass::Linked: {
            const int rc = roundHalfEven(positionOf(n).y - positionOf(c).y);
            switch (c.tileOption) {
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
                    if (n.tileOption == TileType::Portal) return S::Teleport;
                    // Leaving a portal in the empty-tile search, a lever standing up does not
                    // count.
                    if (emptyTile) return occupiedByOther(ng, pNum) ? S::HopUp : S::Walking;
                    return nRaised ? S::HopUp : S::Walking;
                default:
                    return n.pathfinderMoveMethod;
            }
        }
        case Pass::BoostUp:
            return nRaised ? S::BoostUp_IntoBoosted : S::BoostUp;
        case Pass::BoostDown:
            return S::BoostDown;
    }
    return n.pathfinderMoveMethod;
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

GameObject* Pathfinder::TileHit(const Vec3& origin, const Vec3& direction, float length,
                                LayerMask mask) {
    RaycastHit hit;
    if (!Physics().raycast(origin, direction, hit, length, mask)) return nullptr;
    return hit.collider ? &hit.collider->gameObject() : hit.gameObject;
}

bool Pathfinder::Blocked(const Vec3& origin, const Vec3& direction) {
    RaycastHit hit;
    return Physics().raycast(origin, direction, hit, 1.0f, waypointBlockMask);
}

void Pathfinder::GetGenericNeighbours(Waypoint* waypoint, int pNum) {
    QueryGeneric(waypoint, pNum);
    Neighbours.assign(found_.begin(), found_.end());
}

void Pathfinder::GetLinkedNeighbours(Waypoint* waypoint, int pNum) {
    QueryLinked(waypoint, pNum);
    Neighbours.assign(found_.begin(), found_.end());
}

void Pathfinder::GetBoostUpNeighbours(Waypoint* waypoint, int pNum) {
    QueryBoostUp(waypoint, pNum);
    Neighbours.assign(found_.begin(), found_.end());
}

void Pathfinder::GetBoostDownNeighbours(Waypoint* waypoint, int pNum) {
    QueryBoostDown(waypoint, pNum);
    Neighbours.assign(found_.begin(), found_.end());
}

void Pathfinder::QueryGeneric(Waypoint* waypoint, int pNum) {
    found_.clear();
    if (!waypoint) return;
    const Transform& t = waypoint->transform();
    const Vec3 o = t.position() + Vec3(0, 0.25f, 0);
    const Vec3 right = t.right();
    const Vec3 forward = t.forward();
    const Vec3 down = -t.up();
    const Vec3 sides[4] = {right, -right, forward, -forward};
    for (int side = 0; side < 4; ++side) {
        const Vec3& d = sides[side];
        if (SideBlocked(*waypoint, side, o, d)) continue;
        GameObject* tile = SideTile(*waypoint, side, o + d, down);
        if (!tile) continue;
        ForEachOption(*tile, [&](Waypoint& w) {
            const WaypointGlobals& g = *w.globals;
            if (reservedByOther(g, pNum)) return;
            if (w.tileOption == TileType::LaserBridge && g.playerSpecificTile != pNum) return;
            if (w.tileOption == TileType::Portal) return;
            if (w.tileOption == TileType::DoorButton && g.playerUsing != 0) return;
            found_.push_back(&w);
        });
    }
}

void Pathfinder::QueryLinked(Waypoint* waypoint, int pNum) {
    found_.clear();
    if (!waypoint) return;
    ForEachOption(waypoint->gameObject(), [&](Waypoint& w) {
        if (w.offMeshLink && w.linkActive && !reservedByOther(*w.globals, pNum) && w.linkedWaypoint)
            found_.push_back(w.linkedWaypoint.get());
    });
}

void Pathfinder::QueryBoostUp(Waypoint* waypoint, int pNum) {
    found_.clear();
    if (!waypoint || !waypoint->globals) return;
    const Transform& t = waypoint->transform();
    const Vec3 o = t.position() + Vec3(0, 0.25f, 0);
    const WaypointGlobals& own = *waypoint->globals;
    if (own.playerUsing == 0 || own.playerUsing == pNum || !own.canBoostOut) return;
    if (TileHit(o, t.up(), 1.0f, waypointMask)) return;
    const Vec3 o1 = o + Vec3(0, 1, 0);
    const Vec3 right = t.right();
    const Vec3 forward = t.forward();
    const Vec3 down = -t.up();
    for (const Vec3& d : {forward, -forward, right, -right}) {
        if (Blocked(o1, d)) continue;
        GameObject* tile = TileHit(o1 + d, down, 0.4f, waypointMask);
        if (!tile) continue;
        ForEachOption(*tile, [&](Waypoint& w) {
            const WaypointGlobals& g = *w.globals;
            if (!reservedByOther(g, pNum) && g.canBoostIn) found_.push_back(&w);
        });
    }
}

void Pathfinder::QueryBoostDown(Waypoint* waypoint, int pNum) {
    found_.clear();
    if (!waypoint) return;
    const Transform& t = waypoint->transform();
    const Vec3 o = t.position() + Vec3(0, 0.25f, 0);
    if (waypoint->tileOption == TileType::Elevator) return;
    const Vec3 right = t.right();
    const Vec3 forward = t.forward();
    const Vec3 up = t.up();
    const Vec3 sides[4] = {right, -right, forward, -forward};
    for (int side : {2, 3, 0, 1}) {
        const Vec3& d = sides[static_cast<size_t>(side)];
        if (SideBlocked(*waypoint, side, o, d)) continue;
        if (SideTile(*waypoint, side, o + d, -up)) continue;
        GameObject* tile = SideBelow(*waypoint, side, o + d - up, -up);
        if (!tile) continue;
        ForEachOption(*tile, [&](Waypoint& w) {
            const WaypointGlobals& g = *w.globals;
            if (!reservedByOther(g, pNum) && occupiedByOther(g, pNum) && g.canBoostIn)
                found_.push_back(&w);
        });
    }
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

void Pathfinder::BeginProbe(Waypoint& option) {
    SideProbe::Results& r = option.probe_.r;
    const Transform& t = option.transform();
    // The pose version is read from a clean transform: only then does the next move change it.
    const Vec3 o = t.position() + Vec3(0, 0.25f, 0);
    const uint64_t pose = t.poseVersion();
    probe_ = &r;
    probeOption_ = &option;
    const bool same =
        r.pose == pose && r.tileMask == waypointMask.bits && r.blockMask == waypointBlockMask.bits;
    if (same && r.stamp == boardStamp_) return;  // nothing changed anywhere
    // Every ray of the probe stays in this box: one side along, then down a level and a bit.
    const Vec3 side = glm::max(glm::abs(t.right()), glm::abs(t.forward())) + Vec3(0.01f);
    const Vec3 drop = t.up() * -1.41f;
    if (!same || Physics().raysChangedSince(r.stamp, waypointMask | waypointBlockMask,
                                            o - side + glm::min(drop, Vec3(0)),
                                            o + side + glm::max(drop, Vec3(0)))) {
        r = SideProbe::Results{};
        r.pose = pose;
        r.tileMask = waypointMask.bits;
        r.blockMask = waypointBlockMask.bits;
    }
    r.stamp = boardStamp_;
}

bool Pathfinder::SideBlocked(const Waypoint& option, int side, const Vec3& origin,
                             const Vec3& direction) {
    const size_t i = static_cast<size_t>(side);
    if (probeOption_ != &option) return Blocked(origin, direction);
    if (!probe_->blockedCast[i]) {
        probe_->blocked[i] = Blocked(origin, direction);
        probe_->blockedCast[i] = true;
    }
    return probe_->blocked[i];
}

GameObject* Pathfinder::SideTile(const Waypoint& option, int side, const Vec3& origin,
                                 const Vec3& down) {
    const size_t i = static_cast<size_t>(side);
    if (probeOption_ != &option) return TileHit(origin, down, 0.4f, waypointMask);
    if (!probe_->tileCast[i]) {
        probe_->tile[i] = TileHit(origin, down, 0.4f, waypointMask);
        probe_->tileCast[i] = true;
    }
    return probe_->tile[i];
}

GameObject* Pathfinder::SideBelow(const Waypoint& option, int side, const Vec3& origin,
                                  const Vec3& down) {
    const size_t i = static_cast<size_t>(side);
    if (probeOption_ != &option) return TileHit(origin, down, 0.4f, waypointMask);
    if (!probe_->belowCast[i]) {
        probe_->below[i] = TileHit(origin, down, 0.4f, waypointMask);
        probe_->belowCast[i] = true;
    }
    return probe_->below[i];
}

PhysicsWorld& Pathfinder::Physics() {
    if (!physics_) physics_ = &world().system<PhysicsWorld>();
    return *physics_;
}

Waypoint* Pathfinder::AsOption(Component& c) {
    const std::type_info* type = &typeid(c);
    for (const OptionType& known : optionTypes_)
        if (known.type == type) return known.option ? static_cast<Waypoint*>(&c) : nullptr;
    Waypoint* w = dynamic_cast<Waypoint*>(&c);
    optionTypes_.push_back({type, w != nullptr});
    return w;
}

bool Pathfinder::inOpen(const Waypoint& w) const {
    return w.searchOwner_ == this && w.inOpenSet_;
}

bool Pathfinder::inClosed(const Waypoint& w) const {
    return w.searchOwner_ == this && w.inClosedSet_;
}

void Pathfinder::markOpen(Waypoint& w, bool on) {
    if (w.searchOwner_ != this) {
        w.searchOwner_ = this;
        w.inClosedSet_ = false;
    }
    w.inOpenSet_ = on;
}

void Pathfinder::markClosed(Waypoint& w) {
    if (w.searchOwner_ != this) {
        w.searchOwner_ = this;
        w.inOpenSet_ = false;
    }
    w.inClosedSet_ = true;
}

void Pathfinder::clearMarks() {
    for (auto* list : {&OpenSet, &ClosedSet})
        for (const Ref<Waypoint>& r : *list)
            if (Waypoint* w = r.get(); w && w->searchOwner_ == this) {
                w->searchOwner_ = nullptr;
                w->inOpenSet_ = false;
                w->inClosedSet_ = false;
            }
}

}  // namespace sl
