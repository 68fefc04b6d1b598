// Physics queries: box, sphere and capsule colliders on the layers of the project's layer table,
// following their objects' transforms; nearest-hit and all-hits rays with a layer mask and a
// length; trigger volumes with enter and leave contacts (delivered at frame step 2); ignoring a
// pair of colliders; notices of where colliders changed, for callers that keep ray results. A
// dynamic bounding-volume tree with fat boxes holds the enabled colliders for overlap queries;
// rays go through a four-wide tree refitted in place as colliders move. Shapes follow the
// transform's rotation and lossy scale (a skewed, non-uniformly scaled and turned hierarchy is
// approximated by that scale); only colliders whose objects moved are looked at again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace sl {

class Collider;
class PhysicsWorld;

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

// A collider's geometry in world space, as of its transform's last pose.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    std::array<Vec3, 3> axis{Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};  // box: unit axes
    Vec3 half{0.5f, 0.5f, 0.5f};      // box: half extents along axis
    float radius = 0;                 // sphere and capsule
    Vec3 a{0, 0, 0}, b{0, 0, 0};      // capsule: ends of its core segment
    Vec3 min{0, 0, 0}, max{0, 0, 0};  // axis-aligned bounds
};

// Base of the collider components. Geometry is in the object's local space (centre and size
// scaled by the object's scale).
class Collider : public Component {
public:
    Collider() = default;
    // A copy is a new collider: it is not in any broadphase until it is enabled.
    Collider(const Collider& o);

    Vec3 center{0, 0, 0};
    bool isTrigger = false;

    // Axis-aligned world bounds of the collider as it is now.
    virtual void worldBounds(Vec3& min, Vec3& max) const = 0;
    // Distance along the ray to the surface, if hit from outside within maxDistance.
    virtual bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // True when the point is inside the collider.
    virtual bool contains(const Vec3& worldPoint) const = 0;

    void onEnable() override;
    void onDisable() override;

    // Moves are noticed on their own; a change of `center`, `isTrigger` or a subclass's shape
    // field made while the collider is enabled is taken in by the physics world once this is
    // called (or the object moves).
    void fieldsChanged();

    // World geometry, brought up to date with the transform and the fields first.
    const ColliderShape& shape() const;
    // Recomputes the world geometry if the pose or a field changed; true when it did.
    bool refreshShape() const;

    int proxy = -1;  // broadphase node, owned by the physics world

protected:
    // Shape parameters of the subclass, compared to notice field changes.
    using Params = std::array<float, 8>;
    virtual void shapeParams(Params& out) const = 0;
    virtual void computeShape(ColliderShape& out) const = 0;
    bool intersectShape(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    bool containsShape(const Vec3& worldPoint) const;
    void boundsOfShape(Vec3& min, Vec3& max) const;

private:
    friend class PhysicsWorld;
    mutable ColliderShape shape_;
    mutable Params params_{};
    mutable uint64_t shapePose_ = 0;   // transform pose the shape was computed at; 0 = never
    mutable uint64_t shapeStamp_ = 0;  // counts the shape's recomputations
    uint64_t syncedStamp_ = 0;         // shapeStamp_ as the physics world last took it in
    Vec3 syncedMin_{0, 0, 0}, syncedMax_{0, 0, 0};  // bounds and layer as last taken in
    int syncedLayer_ = 0;
    mutable bool trigger_ = false;  // isTrigger when the shape was computed
    uint64_t physicsId_ = 0;        // stable order of contacts; 0 = not yet known
    int slot_ = -1;                 // index in the physics world's collider list
    int rayLeaf_ = -1;              // index among the ray tree's leaves
    int gridItem_ = -1;             // index among the short-ray grid's items
    int queued_ = -1;               // index among the colliders the next sync looks at
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    void worldBounds(Vec3& min, Vec3& max) const override;
    bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool contains(const Vec3& worldPoint) const override;

protected:
    void shapeParams(Params& out) const override;
    void computeShape(ColliderShape& out) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void worldBounds(Vec3& min, Vec3& max) const override;
    bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool contains(const Vec3& worldPoint) const override;

protected:
    void shapeParams(Params& out) const override;
    void computeShape(ColliderShape& out) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z
    void worldBounds(Vec3& min, Vec3& max) const override;
    bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool contains(const Vec3& worldPoint) const override;

protected:
    void shapeParams(Params& out) const override;
    void computeShape(ColliderShape& out) const override;
};

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // Nearest hit along the ray within maxDistance (hits at exactly maxDistance count) on the
    // layers of the mask. A collider that contains the origin is not reported. Triggers are
    // not hit by rays unless queryTriggers.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask, bool queryTriggers = false);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       LayerMask mask, bool queryTriggers = false);
    // The nearest-hit query by testing every collider, without the trees (the reference that
    // tests and benchmarks compare with).
    bool raycastBruteForce(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, bool queryTriggers = false);

    // Stops (or restores) trigger contacts between the two colliders. A pair that touches when
    // it is ignored parts silently: no leave follows for it.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoring(const Collider& a, const Collider& b) const;

    void add(Collider& c);
    void remove(Collider& c);
    // Frame step 2: a trigger volume and any other collider on another object touch or part
    // since the last step (moved, turned, enabled, disabled); leaves then enters, each pair
    // in a stable order, to the active and enabled components of both objects. A destroyed
    // partner parts without a callback.
    void onContacts() override;

    // Colliders on `layers` changed inside the box: one was added, removed, moved, reshaped,
    // made a trigger or not, or moved to or from those layers. A ray that stays outside the box
    // answers as it did; a box that is not a number counts for everywhere.
    struct ColliderChange {
        Vec3 min{0, 0, 0}, max{0, 0, 0};
        LayerMask layers;
    };
    using ChangeListener = std::function<void(const ColliderChange&)>;
    // Listeners hear of a change when this world takes it in: at once for colliders enabled
    // and disabled, at the next sync (any query, the contact step, or a call) for moves, layer
    // changes and announced field changes. A listener notes the place; it must not change
    // colliders or listeners.
    int addChangeListener(ChangeListener listener);
    void removeChangeListener(int id);

    // Brings the trees up to date with the colliders that moved, were enabled or announced
    // new fields since the last sync, and with layer changes. Queries do it themselves when
    // there is any of that; the contact step does it every frame.
    void sync();
    int colliderCount() const;
    int treeHeight() const;  // of the dynamic tree
    // How many colliders the last sync looked at.
    int lastSyncCount() const;

private:
    friend class Collider;
    // The collider is looked at again by the next sync.
    void queue(Collider& c);
    // Brings the ray tree up to date before a ray query.
    void prepareRays();
    // The same for the short-ray grid.
    void prepareGrid();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    World& world_;
};

}  // namespace sl
