// Placement of a GameObject: local position, rotation and scale under its parent, world
// queries (cached, recomputed after any change above), axes and point conversions.
// The hierarchy itself (parent, ordered children) is kept by GameObject; Transform is the
// usual way to reach it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class GameObject;
class Transform;

// Told when a transform's world placement may have changed since it was last read (the
// physics world watches the objects of its colliders, so that it looks only at what moved).
class PoseWatcher {
public:
    virtual void poseChanged(Transform& transform) = 0;

protected:
    ~PoseWatcher() = default;
};

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy.
    Transform* parent() const;
    // Keeps the world placement when worldPositionStays, else the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform& child(size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // Child by path of names ("Arm/Hand"); nullptr when missing.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;  // true for itself too

    // Local placement.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

    // World placement.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const;

    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }

    // Changes whenever this transform's world placement may have changed (its own or an
    // ancestor's); lets caches such as collider bounds skip unchanged objects.
    uint64_t poseVersion() const { return poseVersion_; }
    // The one watcher of this transform (nullptr: none). It hears of the first change after
    // each read of the world placement; changes before the next read add nothing.
    void setPoseWatcher(PoseWatcher* watcher) { watcher_ = watcher; }
    PoseWatcher* poseWatcher() const { return watcher_; }

private:
    friend class GameObject;
    friend class World;
    void markDirty();
    void updateCache() const;

    GameObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    uint64_t poseVersion_ = 1;
    PoseWatcher* watcher_ = nullptr;
};

}  // namespace sl
