// Physics queries: box, sphere and capsule colliders on the layers of the project's layer table,
// following their objects' transforms; nearest-hit and all-hits rays with a layer mask and a
// length; trigger volumes with enter and leave contacts (delivered at frame step 2); ignoring a
// pair of colliders. A dynamic bounding-volume tree keeps queries fast while colliders move.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace sl {

class Collider;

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

// Base of the collider components. Geometry is in the object's local space (centre and size
// scaled by the object's scale).
class Collider : public Component {
public:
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

    int proxy = -1;  // broadphase node, owned by the physics world
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    void worldBounds(Vec3& min, Vec3& max) const override;
    bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool contains(const Vec3& worldPoint) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void worldBounds(Vec3& min, Vec3& max) const override;
    bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool contains(const Vec3& worldPoint) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z
    void worldBounds(Vec3& min, Vec3& max) const override;
    bool intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool contains(const Vec3& worldPoint) const override;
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
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance, LayerMask mask,
                                       bool queryTriggers = false);

    // Stops (or restores) trigger contacts between the two colliders.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);

    void add(Collider& c);
    void remove(Collider& c);
    void onContacts() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    World& world_;
};

}  // namespace sl
