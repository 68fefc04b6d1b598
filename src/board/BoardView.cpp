/*
 * Answers the route search's questions about the scene from flat records, and goes back to the
 * scene only where a version number, a handle or a collider change shows a record to be stale. A
 * search first calls beginReading, which brings physics up to date and starts a new reading
 * number; nodes and tiles are then refreshed the first time they are met under that number. Rays
 * are cast on first demand, and the candidate lists are built from them. Nodes, kept data, sides,
 * lists and boxes share one index and grow together in nodeIndex, which can move them in memory,
 * so references into them must not be held across it.
 */
#include "board/BoardView.h"

#include <cmath>

#include "board/WaypointGlobals.h"
#include "mechanisms/Moveable.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace sl {

namespace {

using TileType = Waypoint::TileType;

// Boxes that only touch count as overlapping: one ending at x = 2 meets one starting there. A
// doubtful case thus costs a new cast instead of leaving an old ray in use.
bool overlaps(const Vec3& aMin, const Vec3& aMax, const Vec3& bMin, const Vec3& bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
           aMin.z <= bMax.z && bMin.z <= aMax.z;
}

}  // namespace

// The grid is meaningful only when whole is true. (3, -2, 5) gives whole and the same grid, while
// (3, 0.5, 5) gives 3, 0, 0 and whole false. NaN fails the floor test and infinity the size test,
// so neither reaches the cast to int.
void BoardView::place(Node& n, const Vec3& position) {
    n.position = position;
    n.whole = true;
    for (int c = 0; c < 3; ++c) {
        const float v = position[c];
        n.whole = n.whole && std::floor(v) == v && std::fabs(v) < 4194304.0f;
        n.grid[c] = n.whole ? static_cast<int>(v) : 0;
    }
}

BoardView::BoardView(World& world, PhysicsWorld& physics) : world_(world), physics_(physics) {
    // The callback holds this, which is why the view cannot be copied and the destructor removes
    // the listener. The physics world must outlive the view.
    listener_ = physics_.addChangeListener(
        [this](const PhysicsWorld::ColliderChange& c) { heard(c.min, c.max, c.layers); });
}

BoardView::~BoardView() {
    physics_.removeChangeListener(listener_);
}

// Indices handed out earlier mean nothing after this. The masks, the reading number and the known
// option types stay, as none of them refers to an object of the scene.
void BoardView::clear() {
    nodes_.clear();
    kept_.clear();
    sides_.clear();
    lists_.clear();
    candidates_.clear();
    boxes_.clear();
    tiles_.clear();
    objects_.clear();
    objectOptions_.clear();
    nodeOf_.clear();
    tileOf_.clear();
    objectOf_.clear();
    readNodes_.clear();
    readTiles_.clear();
}

void BoardView::readAll(LayerMask tiles, LayerMask walls) {
    clear();
    // Character 0 is only a placeholder for the reading: occupancy is read again by the next one,
    // while the rays and lists remain.
    beginReading(0, tiles, walls);
    // The very rays an expansion casts, and the candidates it takes from them.
    for (Waypoint* option : world_.findObjectsOfType<Waypoint>()) {
        const uint32_t i = nodeIndex(*option);
        read(i);
        list(i);
    }
}

void BoardView::beginReading(int pNum, LayerMask tiles, LayerMask walls) {
    // Moves are told at a sync: every one must be heard before kept rays are trusted.
    physics_.sync();
    // A ray cast against other layers may hit something else, so no kept result survives a change
    // of mask.
    if (tiles.bits != tileMask_.bits || walls.bits != wallMask_.bits) {
        tileMask_ = tiles;
        wallMask_ = walls;
        for (uint32_t i = 0; i < nodes_.size(); ++i)
            dropRays(i);
    }
    pNum_ = pNum;
    // When the counter wraps, old records could carry a number that comes up again and pass as
    // current. They go back to 0, which means unread, and counting restarts at 1.
    if (++reading_ == 0) {
        for (Node& n : nodes_)
            n.reading = 0;
        for (Tile& t : tiles_)
            t.reading = 0;
        reading_ = 1;
    }
    structure_ = world_.structureVersion();
    poseCounter_ = world_.poseCounter();
    // Each change of the structure reads options anew where they are met: the old lists go
    // once they far outnumber the objects.
    if (objectOptions_.size() > 8 * objects_.size() + 4096) {
        // With 100 objects the limit is 4896 entries. Zeroing the versions makes readObject run
        // again before an old range is used.
        objectOptions_.clear();
        for (Object& o : objects_)
            o.structure = 0;
    }
    // Relisting a node appends a new range and abandons the old one, so this grows with dropped
    // rays as well as with structure changes. It is emptied only here, before a search walks any
    // range.
    if (candidates_.size() > 16 * nodes_.size() + 4096) {
        candidates_.clear();
        for (Lists& l : lists_)
            l.structure = 0;
    }
    readNodes_.clear();
    readTiles_.clear();
}

uint32_t BoardView::nodeOf(Waypoint& option) {
    const uint32_t i = nodeIndex(option);
    read(i);
    return i;
}

// Appends three adjacent runs to candidates_: own, beside, below. If it starts at 10 entries and
// finds 2, 3 and 1, the runs begin at 10, 12 and 15. An object met from two sides is listed twice.
void BoardView::list(uint32_t i) {
    const auto add = [&](uint32_t object) {
        if (objects_[object].structure != structure_) readObject(object);
        const uint32_t first = objects_[object].first;
        for (uint32_t k = first; k < first + objects_[object].count; ++k)
            candidates_.push_back(objectOptions_[k]);
    };
    const uint32_t ownFirst = static_cast<uint32_t>(candidates_.size());
    add(objectOf(i));
    const uint32_t besideFirst = static_cast<uint32_t>(candidates_.size());
    for (int side = 0; side < 4; ++side) {
        if (blocked(i, side)) continue;
        if (const uint32_t object = beside(i, side); object != kNone) add(object);
    }
    const uint32_t belowFirst = static_cast<uint32_t>(candidates_.size());
    for (int side : {2, 3, 0, 1}) {
        // A tile at the node's own height hides the one below it, so the lower ray is not even
        // cast there.
        if (blocked(i, side) || beside(i, side) != kNone) continue;
        if (const uint32_t object = below(i, side); object != kNone) add(object);
    }
    // Taken only now, because reading an object can add nodes and move lists_.
    Lists& l = lists_[i];
    l.structure = structure_;
    l.ownFirst = ownFirst;
    l.ownCount = besideFirst - ownFirst;
    l.besideFirst = besideFirst;
    l.besideCount = belowFirst - besideFirst;
    l.belowFirst = belowFirst;
    l.belowCount = static_cast<uint32_t>(candidates_.size()) - belowFirst;
}

uint32_t BoardView::objectOf(uint32_t i) {
    if (kept_[i].object == kNone) {
        const uint32_t object = objectIndex(kept_[i].option->gameObject());
        kept_[i].object = object;
    }
    return kept_[i].object;
}

void BoardView::refresh(uint32_t i) {
    Waypoint& w = *kept_[i].option;
    // The world's counter is compared first, so that while nothing moves the transform need not be
    // asked.
    if (kept_[i].poseSeen != poseCounter_) {
        kept_[i].poseSeen = poseCounter_;
        if (w.transform().poseVersion() != kept_[i].pose) readPlacement(i);
    }
    if (kept_[i].structure != structure_ || !w.globals.sameTarget(kept_[i].globals)) {
        kept_[i].globals = w.globals;
        WaypointGlobals* g = w.globals.get();
        nodes_[i].tile = g ? tileIndex(*g) : kNone;
        // A structure change may have destroyed the link's target, so its node is looked up again.
        if (kept_[i].structure != structure_) kept_[i].linkKnown = false;
        kept_[i].structure = structure_;
    }
    Node& n = nodes_[i];
    n.reading = reading_;
    readNodes_.push_back(i);
    n.type = w.tileOption;
    n.open = false;
    n.closed = false;
    n.relaxed = false;
    n.parent = kNone;
    n.moveMethod = w.pathfinderMoveMethod;
    n.link = kNone;
    // Without a tile there is nothing more to read, and the forEach queries skip such a node.
    if (n.tile == kNone) return;
    if (tiles_[n.tile].reading != reading_) readTile(n.tile);
    const Tile& t = tiles_[n.tile];
    // A lever standing up is climbed like a character.
    n.raised = t.occupiedByOther || (n.type == TileType::Lever && !w.activated);
    n.genericNeighbour = !t.reservedByOther &&
                         !(n.type == TileType::LaserBridge && t.owner != pNum_) &&
                         n.type != TileType::Portal && !(n.type == TileType::DoorButton && t.used);
    // Boosting up needs only a free reservation and canBoostIn; boosting down also needs another
    // character standing there.
    n.boostUpNeighbour = !t.reservedByOther && t.canBoostIn;
    n.boostDownNeighbour = !t.reservedByOther && t.occupiedByOther && t.canBoostIn;
    if (!w.offMeshLink || !w.linkActive || t.reservedByOther) return;
    if (!kept_[i].linkKnown || !w.linkedWaypoint.sameTarget(kept_[i].linked)) {
        kept_[i].linked = w.linkedWaypoint;
        Waypoint* target = w.linkedWaypoint.get();
        const uint32_t linkNode = target ? nodeIndex(*target) : kNone;
        kept_[i].linkNode = linkNode;
        kept_[i].linkKnown = true;
    }
    // Indexed afresh, since nodeIndex may have moved nodes_ and left n dangling.
    nodes_[i].link = kept_[i].linkNode;
}

void BoardView::readPlacement(uint32_t i) {
    const Transform& t = kept_[i].option->transform();
    Kept& k = kept_[i];
    place(nodes_[i], t.position());
    const Quat rotation = t.rotation();
    k.right = rotation * Vec3(1, 0, 0);
    k.forward = rotation * Vec3(0, 0, 1);
    k.up = rotation * Vec3(0, 1, 0);
    // Read after the position: the transform is clean now, so its next move changes it.
    k.pose = t.poseVersion();
    dropRays(i);
    // Every side ray stays in this box: one side along, then down a level and a bit.
    const Vec3 o = origin(i);
    // For an unrotated node at (2, 0, 3) the box runs from (0.99, -1.17, 1.99) to (3.01, 0.26,
    // 4.01). The lowest ray ends at y = -1.15, just inside. Longer side rays need a larger box, or
    // changes near their ends go unheard.
    const Vec3 side = glm::max(glm::abs(k.right), glm::abs(k.forward)) + Vec3(0.01f);
    const Vec3 drop = k.up * -1.41f;
    boxes_[i].min = o - side + glm::min(drop, Vec3(0));
    boxes_[i].max = o + side + glm::max(drop, Vec3(0));
}

void BoardView::readTile(uint32_t index) {
    Tile& t = tiles_[index];
    const WaypointGlobals& g = *t.globals;
    t.reading = reading_;
    readTiles_.push_back(index);
    t.gCost = g.gCost;
    t.hCost = g.hCost;
    t.used = g.playerUsing != 0;
    t.occupiedByOther = g.playerUsing != 0 && g.playerUsing != pNum_;
    t.reservedByOther = g.playerPathUsing != 0 && g.playerPathUsing != pNum_;
    t.owner = g.playerSpecificTile;
    t.walkable = g.walkable;
    t.canBoostIn = g.canBoostIn;
    t.canBoostOut = g.canBoostOut;
    t.moveable = g.myMoveable.get();
    t.parent = kNone;
    t.relaxed = false;
    t.open = 0;
}

void BoardView::readObject(uint32_t index) {
    Object& o = objects_[index];
    // Marked before the handle is tested, so a destroyed object counts as read, with no options.
    o.structure = structure_;
    o.first = static_cast<uint32_t>(objectOptions_.size());
    o.count = 0;
    GameObject* object = o.handle.get();
    if (!object) return;
    // The type is asked first: it is at hand, while whether a component is destroyed is not.
    for (const auto& c : object->components())
        if (Waypoint* w = asOption(*c); w && !c->destroyed()) {
            const uint32_t i = nodeIndex(*w);
            objectOptions_.push_back(i);
            ++objects_[index].count;
        }
}

uint32_t BoardView::nodeIndex(Waypoint& option) {
    // The key is an address, which a new option can take over from a destroyed one. The handle
    // tells them apart; the index is then reused with fresh records, whose reading of 0 forces a
    // refresh.
    auto [it, added] = nodeOf_.try_emplace(&option, static_cast<uint32_t>(nodes_.size()));
    const uint32_t i = it->second;
    if (added) {
        nodes_.emplace_back();
        kept_.emplace_back();
        sides_.emplace_back();
        lists_.emplace_back();
        boxes_.emplace_back();
    } else if (kept_[i].handle.get() == &option) {
        return i;
    }
    // New, or a new option where a destroyed one was.
    nodes_[i] = Node{};
    kept_[i] = Kept{};
    kept_[i].option = &option;
    kept_[i].handle = &option;
    sides_[i] = Sides{};
    lists_[i] = Lists{};
    boxes_[i] = RayBox{};
    return i;
}

uint32_t BoardView::tileIndex(WaypointGlobals& globals) {
    auto [it, added] = tileOf_.try_emplace(&globals, static_cast<uint32_t>(tiles_.size()));
    const uint32_t i = it->second;
    if (added)
        tiles_.emplace_back();
    else if (tiles_[i].handle.get() == &globals)
        return i;
    tiles_[i] = Tile{};
    tiles_[i].globals = &globals;
    tiles_[i].handle = &globals;
    return i;
}

uint32_t BoardView::objectIndex(GameObject& object) {
    auto [it, added] = objectOf_.try_emplace(&object, static_cast<uint32_t>(objects_.size()));
    const uint32_t i = it->second;
    if (added)
        objects_.emplace_back();
    else if (objects_[i].handle.get() == &object)
        return i;
    objects_[i] = Object{};
    objects_[i].object = &object;
    objects_[i].handle = &object;
    return i;
}

// The lists go with the rays because they were chosen by them. Position and axes stay.
void BoardView::dropRays(uint32_t i) {
    sides_[i] = Sides{};
    lists_[i].structure = 0;
    boxes_[i].any = false;
}

void BoardView::heard(const Vec3& min, const Vec3& max, LayerMask layers) {
    if ((layers.bits & (tileMask_.bits | wallMask_.bits)) == 0) return;
    for (uint32_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].any && overlaps(min, max, boxes_[i].min, boxes_[i].max)) dropRays(i);
}

Vec3 BoardView::sideOf(uint32_t i, int side) const {
    const Kept& k = kept_[i];
    switch (side) {
        case 0:
            return k.right;
        case 1:
            return -k.right;
        case 2:
            return k.forward;
        default:
            return -k.forward;
    }
}

bool BoardView::castBlocked(uint32_t i, int side) {
    const uint8_t bit = static_cast<uint8_t>(1u << side);
    const bool hit = wallHit(origin(i), sideOf(i, side));
    Sides& s = sides_[i];
    // Two bits per side are needed: blocked alone could not tell a clear side from one not yet
    // cast.
    s.blockedCast |= bit;
    s.blocked = static_cast<uint8_t>(hit ? s.blocked | bit : s.blocked & ~bit);
    boxes_[i].any = true;
    return hit;
}

uint32_t BoardView::castBeside(uint32_t i, int side) {
    // For an upright node at height 0 this ray runs from 0.25 down to -0.15; the one in castBelow
    // runs from -0.75 to -1.15.
    const uint32_t hit = tileHit(origin(i) + sideOf(i, side), -kept_[i].up, 0.4f);
    sides_[i].besideCast |= static_cast<uint8_t>(1u << side);
    sides_[i].beside[side] = hit;
    boxes_[i].any = true;
    return hit;
}

uint32_t BoardView::castBelow(uint32_t i, int side) {
    const Vec3& up = kept_[i].up;
    const uint32_t hit = tileHit(origin(i) + sideOf(i, side) - up, -up, 0.4f);
    sides_[i].belowCast |= static_cast<uint8_t>(1u << side);
    sides_[i].below[side] = hit;
    boxes_[i].any = true;
    return hit;
}

uint32_t BoardView::tileHit(const Vec3& origin, const Vec3& direction, float length) {
    RaycastHit hit;
    ++raysCast_;
    if (!physics_.raycast(origin, direction, hit, length, tileMask_)) return kNone;
    GameObject* object = hit.collider ? &hit.collider->gameObject() : hit.gameObject;
    return object ? objectIndex(*object) : kNone;
}

bool BoardView::wallHit(const Vec3& origin, const Vec3& direction) {
    RaycastHit hit;
    ++raysCast_;
    return physics_.raycast(origin, direction, hit, 1.0f, wallMask_);
}

Waypoint* BoardView::asOption(Component& c) {
    const std::type_info* type = &typeid(c);
    // The static_cast is valid because dynamic_cast has already succeeded for an object of the
    // same dynamic type.
    for (const OptionType& known : optionTypes_)
        if (known.type == type) return known.option ? static_cast<Waypoint*>(&c) : nullptr;
    Waypoint* w = dynamic_cast<Waypoint*>(&c);
    optionTypes_.push_back({type, w != nullptr});
    return w;
}

}  // namespace sl
