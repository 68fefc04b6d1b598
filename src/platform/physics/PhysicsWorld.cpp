// The physics world: the enabled colliders in a dynamic bounding-volume tree, ray queries
// against it (and a brute-force reference), trigger contacts found once per frame and
// delivered as enter and leave callbacks to the components of both objects, and notices of
// where colliders changed. It watches the transforms of its colliders' objects, so a sync
// looks only at colliders that moved, were enabled or announced new fields.
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/physics/DynamicTree.h"
#include "platform/physics/Intersections.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayGrid.h"
#include "platform/physics/RayTree.h"

namespace sl {

namespace {

using PairKey = std::pair<uint64_t, uint64_t>;

PairKey keyOf(uint64_t a, uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

Aabb boundsOf(const ColliderShape& s) {
    return {s.min, s.max};
}

// Rounding in the transforms must not lose a hit that lies exactly at the ray's length.
float padded(float maxDistance) {
    return maxDistance + 1e-5f + maxDistance * 1e-6f;
}

}  // namespace

struct PhysicsWorld::Impl final : PoseWatcher {
    struct Contact {
        PairKey key;
        Ref<Collider> a, b;
    };

    static constexpr size_t kMaxPending = 16;

    DynamicTree tree;                  // every enabled collider: overlap queries
    RayTree rays;                      // the same colliders for rays, but for `pending`
    std::vector<Collider*> pending;    // added or moved far since the ray tree was built
    size_t pendingTests = 0;           // pending colliders tested by rays since that build
    std::vector<Collider*> colliders;  // every collider in the tree; Collider::slot_ indexes it
    RayGrid grid;                      // the same colliders for short rays, unless gridStale
    std::vector<const ColliderShape*> gridShapes;  // a grid build's input, kept for the next
    bool gridStale = true;    // a collider was added or left its cells since the build
    uint64_t gridLayers = 0;  // world layer version the grid's layers are from
    uint64_t nextId = 1;
    uint64_t syncedLayers = 0;      // world layer version the ray tree's layers are from
    uint64_t changesLayers = 0;     // world layer version the change notices have taken in
    std::vector<Contact> contacts;  // touching pairs as of the last contact step, by key
    std::map<PairKey, std::pair<Ref<Collider>, Ref<Collider>>> ignored;
    size_t pruneIgnoredAt = 16;
    std::vector<Collider*> queue;       // what the next sync looks at; Collider::queued_
    int lastSyncCount = 0;              // how many the last sync looked at
    std::vector<ColliderChange> heard;  // changes not yet told to the listeners
    std::vector<ColliderChange> spare;  // kept for its room, so that telling does not allocate
    struct Listener {
        int id;
        ChangeListener call;
    };
    std::vector<Listener> listeners;
    int nextListener = 1;

    void enqueue(Collider& c) {
        if (c.queued_ >= 0) return;
        c.queued_ = static_cast<int>(queue.size());
        queue.push_back(&c);
    }

    void dequeue(Collider& c) {
        if (c.queued_ < 0) return;
        Collider* last = queue.back();
        queue[static_cast<size_t>(c.queued_)] = last;
        last->queued_ = c.queued_;
        queue.pop_back();
        c.queued_ = -1;
    }

    // A collider's object moved: its enabled colliders are looked at by the next sync.
    void poseChanged(Transform& t) override {
        for (const auto& component : t.gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->proxy >= 0) enqueue(*c);
    }

    bool needsSync(const World& world) const {
        return !queue.empty() || world.layerVersion() != changesLayers;
    }

    void heardOf(const Vec3& min, const Vec3& max, int layer) {
        if (layer < 0 || layer >= 32) return;
        ColliderChange change{min, max, LayerMask::of(layer)};
        for (int k = 0; k < 3; ++k)
            if (std::isnan(min[k]) || std::isnan(max[k])) {
                change.min = Vec3(-INFINITY);
                change.max = Vec3(INFINITY);
            }
        heard.push_back(change);
    }

    // The collider's old place (as last taken in) and its new one count as changed; one
    // notice covers both when they overlap on one layer.
    void touched(Collider& c, bool before, bool after) {
        const Vec3 oldMin = c.syncedMin_, oldMax = c.syncedMax_;
        const int oldLayer = c.syncedLayer_;
        c.syncedMin_ = c.shape_.min;
        c.syncedMax_ = c.shape_.max;
        c.syncedLayer_ = c.gameObject().layer();
        const bool overlap = oldMin.x <= c.syncedMax_.x && c.syncedMin_.x <= oldMax.x &&
                             oldMin.y <= c.syncedMax_.y && c.syncedMin_.y <= oldMax.y &&
                             oldMin.z <= c.syncedMax_.z && c.syncedMin_.z <= oldMax.z;
        if (before && after && oldLayer == c.syncedLayer_ && overlap) {
            heardOf(glm::min(oldMin, c.syncedMin_), glm::max(oldMax, c.syncedMax_), oldLayer);
            return;
        }
        if (before) heardOf(oldMin, oldMax, oldLayer);
        if (after) heardOf(c.syncedMin_, c.syncedMax_, c.syncedLayer_);
    }

    // Listeners are told once the work that found the changes is done.
    void tell() {
        if (heard.empty()) return;
        // Changes heard while telling wait for the next time.
        std::vector<ColliderChange> told = std::move(spare);
        told.clear();
        told.swap(heard);
        for (const ColliderChange& change : told)
            for (size_t i = 0; i < listeners.size(); ++i)
                listeners[i].call(change);
        told.clear();
        spare = std::move(told);
    }

    void assignId(Collider& c) {
        if (c.physicsId_ == 0) c.physicsId_ = nextId++;
    }

    void rebuildRays(uint64_t layerVersion) {
        rays.build(colliders);
        syncedLayers = layerVersion;
        for (size_t i = 0; i < colliders.size(); ++i)
            colliders[i]->rayLeaf_ = static_cast<int>(i);
        pending.clear();
        pendingTests = 0;
    }

    void rebuildGrid(uint64_t layerVersion) {
        std::vector<const ColliderShape*>& shapes = gridShapes;
        shapes.clear();
        for (size_t i = 0; i < colliders.size(); ++i) {
            shapes.push_back(&colliders[i]->shape_);
            colliders[i]->gridItem_ = static_cast<int>(i);
        }
        grid.build(colliders, shapes);
        gridStale = false;
        gridLayers = layerVersion;
    }

    void dropFromRays(Collider& c) {
        if (c.rayLeaf_ >= 0)
            rays.removeLeaf(static_cast<size_t>(c.rayLeaf_));
        else
            pending.erase(std::remove(pending.begin(), pending.end(), &c), pending.end());
        c.rayLeaf_ = -1;
    }

    // Calls visit(shape, collider, object, maxT) -> new maxT for every collider the ray may
    // hit: the ray tree's candidates on the mask's layers, then the pending colliders.
    template <class F>
    void castRay(const Vec3& o, const Vec3& d, float maxT, LayerMask mask, F&& visit) {
        rays.raycast(o, d, maxT, mask, [&](const RayTree::Leaf& leaf, float t) {
            return visit(leaf.shape, *leaf.collider, *leaf.object, t);
        });
        for (Collider* c : pending)
            maxT = visit(c->shape_, *c, c->gameObject(), maxT);
    }

    // Like castRay, for a ray the grid answers.
    template <class F>
    void castShortRay(const RayGrid::Cells& cells, LayerMask mask, float maxT, F&& visit) {
        grid.visit(cells, mask.bits, [&](const RayGrid::Item& it) {
            maxT = visit(it.collider->shape_, *it.collider, *it.object, maxT);
        });
    }

    // The test every ray applies to a collider it hits: read live, so layer and trigger
    // changes count at once.
    static bool accepts(const GameObject& o, const Collider& c, LayerMask mask,
                        bool queryTriggers) {
        return (queryTriggers || !c.isTrigger) && mask.contains(o.layer());
    }
};

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>()), world_(world) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders may outlive this system during teardown; they must not point into it.
    for (Collider* c : impl_->colliders) {
        c->proxy = -1;
        c->slot_ = -1;
        c->rayLeaf_ = -1;
        c->queued_ = -1;
        if (c->transform().poseWatcher() == impl_.get()) c->transform().setPoseWatcher(nullptr);
    }
}

void PhysicsWorld::add(Collider& c) {
    if (c.proxy >= 0) return;
    Impl& m = *impl_;
    m.assignId(c);
    c.refreshShape();
    c.syncedStamp_ = c.shapeStamp_;
    m.touched(c, false, true);
    c.proxy = m.tree.createProxy(boundsOf(c.shape_), &c);
    c.slot_ = static_cast<int>(m.colliders.size());
    m.colliders.push_back(&c);
    c.rayLeaf_ = -1;
    m.pending.push_back(&c);
    c.gridItem_ = -1;
    m.gridStale = true;
    c.transform().setPoseWatcher(&m);
    // Fields set just after the collider was added are taken in by the next sync.
    m.enqueue(c);
    m.tell();
}

void PhysicsWorld::remove(Collider& c) {
    if (c.proxy < 0) return;
    Impl& m = *impl_;
    m.touched(c, true, false);
    m.tree.destroyProxy(c.proxy);
    m.dropFromRays(c);
    if (c.gridItem_ >= 0) m.grid.remove(static_cast<size_t>(c.gridItem_));
    c.gridItem_ = -1;
    const size_t slot = static_cast<size_t>(c.slot_);
    m.colliders[slot] = m.colliders.back();
    m.colliders[slot]->slot_ = static_cast<int>(slot);
    m.colliders.pop_back();
    c.proxy = -1;
    c.slot_ = -1;
    m.dequeue(c);
    bool watched = false;
    for (const auto& component : c.gameObject().components())
        if (auto* other = dynamic_cast<Collider*>(component.get()); other && other->proxy >= 0)
            watched = true;
    if (!watched && c.transform().poseWatcher() == &m) c.transform().setPoseWatcher(nullptr);
    m.tell();
}

void PhysicsWorld::queue(Collider& c) {
    if (c.proxy >= 0) impl_->enqueue(c);
}

int PhysicsWorld::addChangeListener(ChangeListener listener) {
    Impl& m = *impl_;
    m.listeners.push_back({m.nextListener, std::move(listener)});
    return m.nextListener++;
}

void PhysicsWorld::removeChangeListener(int id) {
    auto& l = impl_->listeners;
    l.erase(
        std::remove_if(l.begin(), l.end(), [id](const Impl::Listener& x) { return x.id == id; }),
        l.end());
}

int PhysicsWorld::lastSyncCount() const {
    return impl_->lastSyncCount;
}

void PhysicsWorld::sync() {
    Impl& m = *impl_;
    if (world_.layerVersion() != m.changesLayers) {
        for (Collider* c : m.colliders)
            if (c->gameObject().layer() != c->syncedLayer_) m.touched(*c, true, true);
        m.changesLayers = world_.layerVersion();
    }
    std::vector<Collider*> work;
    work.swap(m.queue);
    for (Collider* c : work)
        c->queued_ = -1;
    m.lastSyncCount = static_cast<int>(work.size());
    for (Collider* c : work) {
        const Vec3 before = (c->shape_.min + c->shape_.max) * 0.5f;
        // Whoever asked for the shape last recomputed it; what counts is whether this world
        // has taken in the latest one.
        c->refreshShape();
        if (c->shapeStamp_ == c->syncedStamp_) continue;
        c->syncedStamp_ = c->shapeStamp_;
        m.touched(*c, true, true);
        const Vec3 after = (c->shape_.min + c->shape_.max) * 0.5f;
        const bool farAway = m.tree.moveProxy(c->proxy, boundsOf(c->shape_), after - before);
        if (!m.gridStale &&
            (c->gridItem_ < 0 || !m.grid.holds(static_cast<size_t>(c->gridItem_), c->shape_)))
            m.gridStale = true;
        if (c->rayLeaf_ < 0) continue;  // pending colliders are read as they are
        if (farAway) {
            // Refitting would stretch the ray tree's boxes across the level.
            m.dropFromRays(*c);
            m.pending.push_back(c);
        } else {
            m.rays.updateShape(static_cast<size_t>(c->rayLeaf_), c->shape_);
        }
    }
    work.clear();
    if (m.queue.empty()) m.queue.swap(work);  // keeps the capacity
    m.tell();
}

void PhysicsWorld::prepareGrid() {
    Impl& m = *impl_;
    if (m.needsSync(world_)) sync();
    if (m.gridStale)
        m.rebuildGrid(world_.layerVersion());
    else if (world_.layerVersion() != m.gridLayers) {
        m.grid.refreshLayers();
        m.gridLayers = world_.layerVersion();
    }
}

void PhysicsWorld::prepareRays() {
    Impl& m = *impl_;
    if (m.needsSync(world_)) sync();
    // Pending colliders cost every ray a test; once those tests add up to about a build's
    // cost, build (the contact step also builds once a frame).
    m.pendingTests += m.pending.size();
    if (m.pending.size() > Impl::kMaxPending || m.pendingTests > 4 * m.colliders.size() + 64 ||
        m.rays.removedCount() > m.colliders.size() / 4 + 8)
        m.rebuildRays(world_.layerVersion());
    // The ray tree passes by subtrees without the ray's layers: they must be the objects' own.
    if (world_.layerVersion() != m.syncedLayers) {
        m.rays.refreshLayers();
        m.syncedLayers = world_.layerVersion();
    }
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}

int PhysicsWorld::treeHeight() const {
    return impl_->tree.height();
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, bool queryTriggers) {
    const float lengthSq = glm::dot(direction, direction);
    if (!(lengthSq > 0) || !(maxDistance >= 0)) return false;
    // Callers mostly pass axes, which need no division.
    const Vec3 d = lengthSq == 1.0f ? direction : direction / std::sqrt(lengthSq);
    Collider* best = nullptr;
    float bestT = 0;
    Vec3 bestNormal(0);
    const auto nearest = [&](const ColliderShape& shape, Collider& col, const GameObject& obj,
                             float maxT) {
        float t;
        Vec3 n;
        if (!geometry::rayShape(shape, origin, d, maxT, t, n)) return maxT;
        if (!Impl::accepts(obj, col, mask, queryTriggers)) return maxT;
        Collider* c = &col;
        // Equal distances go to the older collider, whatever the tree's shape.
        if (best && (t > bestT || (t == bestT && c->physicsId_ > best->physicsId_))) return maxT;
        best = c;
        bestT = t;
        bestNormal = n;
        return t;
    };
    const float maxT = padded(maxDistance);
    RayGrid::Cells cells;
    const bool isShort = RayGrid::isShort(origin, maxT);
    if (isShort) {
        prepareGrid();
        if (!impl_->grid.mayHold(mask)) return false;
    }
    if (isShort && RayGrid::cellsOfRay(origin, d, maxT, cells)) {
        impl_->castShortRay(cells, mask, maxT, nearest);
    } else {
        prepareRays();
        // A probe against walls where a board has none costs no more than this.
        if (impl_->pending.empty() && !impl_->rays.mayHold(mask)) return false;
        impl_->castRay(origin, d, maxT, mask, nearest);
    }
    if (!best) return false;
    hit.collider = best;
    hit.gameObject = &best->gameObject();
    hit.distance = bestT;
    hit.point = origin + d * bestT;
    hit.normal = bestNormal;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 bool queryTriggers) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance >= 0)) return hits;
    const Vec3 d = direction / len;
    prepareRays();
    impl_->castRay(
        origin, d, padded(maxDistance), mask,
        [&](const ColliderShape& shape, Collider& col, const GameObject& obj, float maxT) {
            RaycastHit h;
            if (!geometry::rayShape(shape, origin, d, maxT, h.distance, h.normal)) return maxT;
            if (!Impl::accepts(obj, col, mask, queryTriggers)) return maxT;
            Collider* c = &col;
            h.collider = c;
            h.gameObject = &c->gameObject();
            h.point = origin + d * h.distance;
            hits.push_back(h);
            return maxT;
        });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->physicsId_ < b.collider->physicsId_;
    });
    return hits;
}

bool PhysicsWorld::raycastBruteForce(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                                     float maxDistance, LayerMask mask, bool queryTriggers) {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    if (impl_->needsSync(world_)) sync();
    const Vec3 d = direction / len;
    Collider* best = nullptr;
    float bestT = padded(maxDistance);
    Vec3 bestNormal(0);
    for (Collider* c : impl_->colliders) {
        if (!Impl::accepts(c->gameObject(), *c, mask, queryTriggers)) continue;
        float t;
        Vec3 n;
        if (!geometry::rayShape(c->shape_, origin, d, bestT, t, n)) continue;
        if (best && (t > bestT || (t == bestT && c->physicsId_ > best->physicsId_))) continue;
        best = c;
        bestT = t;
        bestNormal = n;
    }
    if (!best) return false;
    hit.collider = best;
    hit.gameObject = &best->gameObject();
    hit.distance = bestT;
    hit.point = origin + d * bestT;
    hit.normal = bestNormal;
    return true;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& m = *impl_;
    m.assignId(a);
    m.assignId(b);
    const PairKey key = keyOf(a.physicsId_, b.physicsId_);
    if (!ignore) {
        m.ignored.erase(key);
        return;
    }
    m.ignored[key] = {Ref<Collider>(&a), Ref<Collider>(&b)};
    if (m.ignored.size() >= m.pruneIgnoredAt) {
        // Pairs of destroyed colliders can never touch again.
        for (auto it = m.ignored.begin(); it != m.ignored.end();) {
            if (!it->second.first || !it->second.second)
                it = m.ignored.erase(it);
            else
                ++it;
        }
        m.pruneIgnoredAt = 2 * m.ignored.size() + 16;
    }
}

bool PhysicsWorld::isIgnoring(const Collider& a, const Collider& b) const {
    if (a.physicsId_ == 0 || b.physicsId_ == 0) return false;
    return impl_->ignored.count(keyOf(a.physicsId_, b.physicsId_)) > 0;
}

void PhysicsWorld::onContacts() {
    Impl& m = *impl_;
    sync();  // every frame: what moved, was enabled or announced new fields
    // Once a frame, colliders added, removed or moved far get their places in the ray tree.
    if (!m.pending.empty() || m.rays.removedCount() > 0) m.rebuildRays(world_.layerVersion());

    // 1. The pairs touching now: each trigger against the tree.
    std::vector<Impl::Contact> now;
    for (Collider* t : m.colliders) {
        if (!t->isTrigger) continue;
        m.tree.query(boundsOf(t->shape_), [&](int, Collider* o) {
            if (o == t || &o->gameObject() == &t->gameObject()) return;
            if (o->isTrigger && o->physicsId_ < t->physicsId_) return;  // met from o's side
            const PairKey key = keyOf(t->physicsId_, o->physicsId_);
            if (m.ignored.count(key)) return;
            if (!geometry::overlap(t->shape_, o->shape_)) return;
            Impl::Contact c;
            c.key = key;
            c.a = t->physicsId_ < o->physicsId_ ? t : o;
            c.b = t->physicsId_ < o->physicsId_ ? o : t;
            now.push_back(std::move(c));
        });
    }
    std::sort(now.begin(), now.end(),
              [](const Impl::Contact& x, const Impl::Contact& y) { return x.key < y.key; });

    // 2. Compare with the last step: pairs that parted and pairs that met.
    std::vector<Impl::Contact> left, entered;
    size_t i = 0, j = 0;
    while (i < m.contacts.size() || j < now.size()) {
        if (j == now.size() || (i < m.contacts.size() && m.contacts[i].key < now[j].key)) {
            Impl::Contact& c = m.contacts[i++];
            // Destroyed colliders and newly ignored pairs part without a callback.
            if (c.a && c.b && !m.ignored.count(c.key)) left.push_back(std::move(c));
        } else if (i == m.contacts.size() || now[j].key < m.contacts[i].key) {
            entered.push_back(now[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    m.contacts = std::move(now);

    // 3. Leaves first, then enters, each in a stable order. Callbacks may disable, destroy
    // or ignore anything: every target is checked just before its call.
    const auto deliver = [](const Impl::Contact& c, bool enter) {
        const auto tell = [enter](const Ref<Collider>& self, const Ref<Collider>& other) {
            if (!self || !other) return;
            std::vector<Ref<Component>> targets;
            for (const auto& comp : self->gameObject().components())
                targets.emplace_back(comp.get());
            for (const auto& r : targets) {
                Component* comp = r.get();
                if (!comp || !comp->isActiveAndEnabled() || !other) continue;
                if (enter)
                    comp->onTriggerEnter(*other);
                else
                    comp->onTriggerLeave(*other);
            }
        };
        tell(c.a, c.b);
        tell(c.b, c.a);
    };
    for (const auto& c : left)
        deliver(c, false);
    for (const auto& c : entered)
        deliver(c, true);
}

}  // namespace sl
