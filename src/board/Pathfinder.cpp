#include "board/Pathfinder.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "board/RouteWarmUp.h"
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
bool raised(const Waypoint& w, const WaypointGlobals& g, int pNum) {
    return occupiedByOther(g, pNum) || (w.tileOption == TileType::Lever && !w.activated);
}

// The tests an option on a tile beside the current one passes to be a generic neighbour.
bool genericNeighbour(const Waypoint& w, const WaypointGlobals& g, int pNum) {
    if (reservedByOther(g, pNum)) return false;
    if (w.tileOption == TileType::LaserBridge && g.playerSpecificTile != pNum) return false;
    if (w.tileOption == TileType::Portal) return false;
    if (w.tileOption == TileType::DoorButton && g.playerUsing != 0) return false;
    return true;
}

bool boostUpNeighbour(const WaypointGlobals& g, int pNum) {
    return !reservedByOther(g, pNum) && g.canBoostIn;
}

bool boostDownNeighbour(const WaypointGlobals& g, int pNum) {
    return !reservedByOther(g, pNum) && occupiedByOther(g, pNum) && g.canBoostIn;
}

Vec3 positionOf(const Waypoint& w) {
    return w.gameObject().transform().position();
}

}  // namespace

Pathfinder::Pathfinder(const Pathfinder& other)
    : Component(other),
      waypointMask(other.waypointMask),
      waypointBlockMask(other.waypointBlockMask) {}

void Pathfinder::onCreate() {
    if (!pathfinder) {
        pathfinder = this;
        world().keepAcrossLoads(gameObject());
        world().system<RouteWarmUp>();
    } else if (pathfinder.get() != this) {
        world().destroy(gameObject());
    }
}

void Pathfinder::WarmUp() {
    StartReading(0);
    boardStamp_ = Physics().rayStamp(waypointMask | waypointBlockMask);
    // The very rays an expansion casts: the neighbour queries that go through the probe.
    for (Waypoint* option : world().findObjectsOfType<Waypoint>()) {
        if (!option->globals) continue;
        BeginProbe(*option);
        const Frame frame = FrameOf(*option);
        QueryGeneric(*option, frame);
        QueryBoostDown(*option, frame);
    }
    probe_ = nullptr;
    probeOption_ = nullptr;
    found_.clear();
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
    OpenSet.clear();
    ClosedSet.clear();
    StartReading(pNum);
    open_.clear();
    closed_.clear();
    queried_ = false;
    if (!start || !start->globals) return {};
    const uint32_t first = NodeOf(*start);
    const uint32_t startTile = nodes_[first].tile;
    goalPosition_ = target ? positionOf(*target) : nodes_[first].position;
    nodes_[first].open = true;
    tiles_[startTile].open = 1;
    open_.push_back({first, startTile, tiles_[startTile].gCost + tiles_[startTile].hCost,
                     tiles_[startTile].hCost});
    boardStamp_ = Physics().rayStamp(waypointMask | waypointBlockMask);
    const bool emptyTile = target == nullptr;

    // Nothing the search calls changes the board, so it works on what it has read and hands
    // its results over when it ends.
    while (!open_.empty()) {
        size_t index = 0;
        int bestF = open_[0].fCost;
        int bestH = open_[0].hCost;
        for (size_t i = 1; i < open_.size(); ++i) {
            if (open_[i].fCost <= bestF && open_[i].hCost < bestH) {
                bestF = open_[i].fCost;
                bestH = open_[i].hCost;
                index = i;
            }
        }

        const uint32_t current = open_[index].node;
        --tiles_[open_[index].tile].open;
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
        Node& c = nodes_[current];
        c.open = false;
        c.closed = true;
        closed_.push_back(current);

        bool goal = false;
        if (target) {
            goal = c.option == target;
        } else {
            // Every option of the start tile is the start tile: none of them is a goal.
            goal = c.tile != startTile && !tiles_[c.tile].used;
        }
        if (goal) {
            Waypoint* reached = c.option;
            Publish();
            RetracePath(start, reached);
            return Path;
        }

        // The queries read more nodes, so the current one is held by its option and index.
        Waypoint& option = *c.option;
        BeginProbe(option);
        queried_ = true;
        const Frame frame = FrameOf(option);
        QueryGeneric(option, frame);
        Relax(current, Pass::Generic, emptyTile);
        QueryLinked(option);
        Relax(current, Pass::Linked, emptyTile);
        QueryBoostUp(option, frame, pNum);
        Relax(current, Pass::BoostUp, emptyTile);
        QueryBoostDown(option, frame);
        probe_ = nullptr;
        probeOption_ = nullptr;
        Relax(current, Pass::BoostDown, emptyTile);
    }
    Publish();
    return {};
}

void Pathfinder::Publish() {
    for (const Tile& t : tiles_) {
        if (!t.relaxed) continue;
        t.globals->gCost = t.gCost;
        t.globals->hCost = t.hCost;
        if (t.globals->parent.get() != t.parent) t.globals->parent = t.parent;
    }
    for (const Node& n : nodes_) {
        if (!n.relaxed) continue;
        if (n.option->pathfinderParent.get() != n.parent) n.option->pathfinderParent = n.parent;
        n.option->pathfinderMoveMethod = n.moveMethod;
    }
    OpenSet.clear();
    for (const Open& o : open_)
        OpenSet.emplace_back(nodes_[o.node].option);
    ClosedSet.clear();
    for (uint32_t i : closed_)
        ClosedSet.emplace_back(nodes_[i].option);
    // Neighbours keeps what it held when this search made no query.
    if (queried_) {
        Neighbours.clear();
        for (const Found& f : found_)
            Neighbours.emplace_back(f.option);
    }
}

void Pathfinder::Relax(uint32_t current, Pass pass, bool emptyTile) {
    const Node& c = nodes_[current];
    Tile& ct = tiles_[c.tile];
    for (const Found& f : found_) {
        if (f.node == kNone) continue;
        Node& n = nodes_[f.node];
        if (n.closed) continue;
        Tile& nt = tiles_[n.tile];
        if (!nt.walkable) continue;
        if (pass == Pass::Generic && nt.occupiedByOther && !(ct.canBoostOut && nt.canBoostIn))
            continue;
        const int newCost = ct.gCost + Distance(c, n.position);
        if (newCost >= nt.gCost && n.open) continue;
        nt.gCost = newCost;
        nt.hCost = Distance(n, goalPosition_);
        nt.parent = c.option;
        nt.relaxed = true;
        // Every open option of the tile shares its new costs.
        if (nt.open > 0)
            for (Open& o : open_)
                if (o.tile == n.tile) {
                    o.fCost = nt.gCost + nt.hCost;
                    o.hCost = nt.hCost;
                }
        n.parent = c.option;
        n.moveMethod = MoveMethod(c, n, pass, emptyTile);
        n.relaxed = true;
        if (!n.open) {
            n.open = true;
            ++nt.open;
            open_.push_back({f.node, n.tile, nt.gCost + nt.hCost, nt.hCost});
        }
    }
}

PlayerStates Pathfinder::MoveMethod(const Node& c, const Node& n, Pass pass, bool emptyTile) const {
    using S = PlayerStates;
    const Tile& ct = tiles_[c.tile];
    const Tile& nt = tiles_[n.tile];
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

int Pathfinder::Distance(const Node& a, const Vec3& bPosition) const {
    const int dx = roundHalfEven(a.position.x - bPosition.x);
    const int dy = roundHalfEven(a.position.y - bPosition.y);
    const int dz = roundHalfEven(a.position.z - bPosition.z);
    int cost = 20 * dy + 10 * std::abs(dx - dz);
    if (a.type == TileType::Elevator) cost += 20;
    if (tiles_[a.tile].used) cost += 30;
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
    StartReading(pNum);
    found_.clear();
    if (waypoint) QueryGeneric(*waypoint, FrameOf(*waypoint));
    Neighbours.clear();
    for (const Found& f : found_)
        Neighbours.emplace_back(f.option);
}

void Pathfinder::GetLinkedNeighbours(Waypoint* waypoint, int pNum) {
    StartReading(pNum);
    found_.clear();
    if (waypoint) QueryLinked(*waypoint);
    Neighbours.clear();
    for (const Found& f : found_)
        Neighbours.emplace_back(f.option);
}

void Pathfinder::GetBoostUpNeighbours(Waypoint* waypoint, int pNum) {
    StartReading(pNum);
    found_.clear();
    if (waypoint) QueryBoostUp(*waypoint, FrameOf(*waypoint), pNum);
    Neighbours.clear();
    for (const Found& f : found_)
        Neighbours.emplace_back(f.option);
}

void Pathfinder::GetBoostDownNeighbours(Waypoint* waypoint, int pNum) {
    StartReading(pNum);
    found_.clear();
    if (waypoint) QueryBoostDown(*waypoint, FrameOf(*waypoint));
    Neighbours.clear();
    for (const Found& f : found_)
        Neighbours.emplace_back(f.option);
}

Pathfinder::Frame Pathfinder::FrameOf(const Waypoint& waypoint) {
    const Transform& t = waypoint.gameObject().transform();
    const Quat rotation = t.rotation();
    return {t.position() + Vec3(0, 0.25f, 0), rotation * Vec3(1, 0, 0), rotation * Vec3(0, 0, 1),
            rotation * Vec3(0, 1, 0)};
}

void Pathfinder::QueryGeneric(const Waypoint& waypoint, const Frame& frame) {
    found_.clear();
    const Vec3& o = frame.origin;
    const Vec3& right = frame.right;
    const Vec3& forward = frame.forward;
    const Vec3 down = -frame.up;
    const Vec3 sides[4] = {right, -right, forward, -forward};
    for (int side = 0; side < 4; ++side) {
        const Vec3& d = sides[side];
        if (SideBlocked(waypoint, side, o, d)) continue;
        GameObject* tile = SideTile(waypoint, side, o + d, down);
        if (!tile) continue;
        ForEachOption(*tile, [&](uint32_t id, const Node& n) {
            if (n.genericNeighbour) found_.push_back({n.option, id});
        });
    }
}

void Pathfinder::QueryLinked(const Waypoint& waypoint) {
    found_.clear();
    ForEachOption(waypoint.gameObject(), [&](uint32_t, const Node& n) {
        // Reading the target may add nodes, which moves n.
        if (Waypoint* link = n.link) found_.push_back({link, NodeOf(*link)});
    });
}

void Pathfinder::QueryBoostUp(const Waypoint& waypoint, const Frame& frame, int pNum) {
    found_.clear();
    if (!waypoint.globals) return;
    const Vec3& o = frame.origin;
    const WaypointGlobals& own = *waypoint.globals;
    if (own.playerUsing == 0 || own.playerUsing == pNum || !own.canBoostOut) return;
    if (TileHit(o, frame.up, 1.0f, waypointMask)) return;
    const Vec3 o1 = o + Vec3(0, 1, 0);
    const Vec3& right = frame.right;
    const Vec3& forward = frame.forward;
    const Vec3 down = -frame.up;
    for (const Vec3& d : {forward, -forward, right, -right}) {
        if (Blocked(o1, d)) continue;
        GameObject* tile = TileHit(o1 + d, down, 0.4f, waypointMask);
        if (!tile) continue;
        ForEachOption(*tile, [&](uint32_t id, const Node& n) {
            if (n.boostUpNeighbour) found_.push_back({n.option, id});
        });
    }
}

void Pathfinder::QueryBoostDown(const Waypoint& waypoint, const Frame& frame) {
    found_.clear();
    const Vec3& o = frame.origin;
    if (waypoint.tileOption == TileType::Elevator) return;
    const Vec3& right = frame.right;
    const Vec3& forward = frame.forward;
    const Vec3& up = frame.up;
    const Vec3 sides[4] = {right, -right, forward, -forward};
    for (int side : {2, 3, 0, 1}) {
        const Vec3& d = sides[static_cast<size_t>(side)];
        if (SideBlocked(waypoint, side, o, d)) continue;
        if (SideTile(waypoint, side, o + d, -up)) continue;
        GameObject* tile = SideBelow(waypoint, side, o + d - up, -up);
        if (!tile) continue;
        ForEachOption(*tile, [&](uint32_t id, const Node& n) {
            if (n.boostDownNeighbour) found_.push_back({n.option, id});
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

template <class T, class F>
T Pathfinder::Probed(const Waypoint& option, int side, bool (SideProbe::Results::*cast)[4],
                     T (SideProbe::Results::*result)[4], F&& ray) {
    if (probeOption_ != &option) return ray();
    const size_t i = static_cast<size_t>(side);
    if (!((*probe_).*cast)[i]) {
        ((*probe_).*result)[i] = ray();
        ((*probe_).*cast)[i] = true;
    }
    return ((*probe_).*result)[i];
}

bool Pathfinder::SideBlocked(const Waypoint& option, int side, const Vec3& origin,
                             const Vec3& direction) {
    return Probed(option, side, &SideProbe::Results::blockedCast, &SideProbe::Results::blocked,
                  [&] { return Blocked(origin, direction); });
}

GameObject* Pathfinder::SideTile(const Waypoint& option, int side, const Vec3& origin,
                                 const Vec3& down) {
    return Probed(option, side, &SideProbe::Results::tileCast, &SideProbe::Results::tile,
                  [&] { return TileHit(origin, down, 0.4f, waypointMask); });
}

GameObject* Pathfinder::SideBelow(const Waypoint& option, int side, const Vec3& origin,
                                  const Vec3& down) {
    return Probed(option, side, &SideProbe::Results::belowCast, &SideProbe::Results::below,
                  [&] { return TileHit(origin, down, 0.4f, waypointMask); });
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

void Pathfinder::StartReading(int pNum) {
    pNum_ = pNum;
    tiles_.clear();
    nodes_.clear();
    objectOptions_.clear();
    knownCount_ = 0;
    // A new reading makes every slot of known_ free without touching it.
    if (++reading_ == 0) {
        std::fill(known_.begin(), known_.end(), Known{});
        reading_ = 1;
    }
}

uint32_t Pathfinder::NodeOf(Waypoint& option) {
    if (const Known& k = Slot(&option); k.reading == reading_) return k.value;
    uint32_t value = kNone;
    if (WaypointGlobals* g = option.globals.get()) {
        Node n;
        n.option = &option;
        n.tile = TileOf(*g);
        n.position = positionOf(option);
        n.type = option.tileOption;
        n.raised = raised(option, *g, pNum_);
        n.genericNeighbour = genericNeighbour(option, *g, pNum_);
        n.boostUpNeighbour = boostUpNeighbour(*g, pNum_);
        n.boostDownNeighbour = boostDownNeighbour(*g, pNum_);
        if (option.offMeshLink && option.linkActive && !reservedByOther(*g, pNum_))
            n.link = option.linkedWaypoint.get();
        n.moveMethod = option.pathfinderMoveMethod;
        value = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(n);
    }
    Slot(&option) = {&option, value, reading_};
    ++knownCount_;
    return value;
}

uint32_t Pathfinder::TileOf(WaypointGlobals& g) {
    if (const Known& k = Slot(&g); k.reading == reading_) return k.value;
    Tile t;
    t.globals = &g;
    t.gCost = g.gCost;
    t.hCost = g.hCost;
    t.used = g.playerUsing != 0;
    t.occupiedByOther = occupiedByOther(g, pNum_);
    t.walkable = g.walkable;
    t.canBoostIn = g.canBoostIn;
    t.canBoostOut = g.canBoostOut;
    t.moveable = g.myMoveable.get();
    const uint32_t value = static_cast<uint32_t>(tiles_.size());
    tiles_.push_back(t);
    Slot(&g) = {&g, value, reading_};
    ++knownCount_;
    return value;
}

uint32_t Pathfinder::OptionsOf(GameObject& tile) {
    if (const Known& k = Slot(&tile); k.reading == reading_) return k.value;
    const uint32_t first = static_cast<uint32_t>(objectOptions_.size());
    objectOptions_.push_back(0);
    // The type is asked first: it is at hand, while whether a component is destroyed is not.
    for (const auto& c : tile.components())
        if (Waypoint* w = AsOption(*c); w && !c->destroyed())
            if (const uint32_t node = NodeOf(*w); node != kNone) objectOptions_.push_back(node);
    objectOptions_[first] = static_cast<uint32_t>(objectOptions_.size()) - first - 1;
    Slot(&tile) = {&tile, first, reading_};
    ++knownCount_;
    return first;
}

template <class F>
void Pathfinder::ForEachOption(GameObject& tile, F&& f) {
    const uint32_t first = OptionsOf(tile);
    const uint32_t count = objectOptions_[first];
    for (uint32_t i = first + 1; i <= first + count; ++i) {
        const uint32_t id = objectOptions_[i];
        f(id, nodes_[id]);
    }
}

void Pathfinder::Grow() {
    std::vector<Known> old(std::max<size_t>(256, 2 * known_.size()));
    old.swap(known_);
    for (const Known& k : old)
        if (k.reading == reading_) Slot(k.key) = k;
}

Pathfinder::Known& Pathfinder::Slot(const void* key) {
    if (2 * (knownCount_ + 1) > known_.size()) Grow();
    const size_t mask = known_.size() - 1;
    // Keys a few kilobytes apart (a tile's object, options and globals, and its neighbours)
    // share a stretch of the table; stretches are spread by a multiplicative hash.
    const uintptr_t address = reinterpret_cast<uintptr_t>(key);
    const uint64_t hash = static_cast<uint64_t>(address >> 12) * 0x9E3779B97F4A7C15u;
    size_t slot = (static_cast<size_t>(hash >> 32) + ((address >> 4) & 255)) & mask;
    while (known_[slot].reading == reading_ && known_[slot].key != key)
        slot = (slot + 1) & mask;
    return known_[slot];
}

}  // namespace sl
