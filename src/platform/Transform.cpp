// Transforms: local placement, cached world placement, reparenting.
#include "platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

// Places objects in a tree and works out their world placement on demand. The tree itself lives in
// the GameObjects, through parent_ and the owning children_ lists; a transform reaches its
// relatives through owner_. Setters store local values and call markDirty(), which spreads down
// the tree, while world getters call updateCache(), which first refreshes the ancestors. World
// setters convert to local values through the parent. setParent() moves ownership between lists
// and can restore the old world placement afterwards.
Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

size_t Transform::childCount() const {
    return owner_->children_.size();
}

Transform& Transform::child(size_t i) const {
    return owner_->children_[i]->transform_;
}

int Transform::siblingIndex() const {
    const GameObject& o = *owner_;
    const auto& list =
        o.parent_ ? o.parent_->children_ : (o.scene_ ? o.scene_->roots() : o.children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &o) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    GameObject& o = *owner_;
    if (!o.parent_) return;  // roots keep their scene order
    auto& list = o.parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // The index counts in the list without this object: moving A to 2 in A, B, C, D leaves B, C, D
    // and gives B, C, A, D. Negative values go to the front, too large ones to the end.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    o.world_->structureChanged();
}

void Transform::setAsLastSibling() {
    if (owner_->parent_) setSiblingIndex(static_cast<int>(owner_->parent_->children_.size()));
}

// Each step takes the first child of that name and never goes back to try a namesake. An empty
// path yields this transform, and "a/" yields the same as "a".
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : t->owner_->children_)
            if (c->name() == name) {
                next = &c->transform_;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent())
        t = t->parent();
    return *t;
}

// A transform counts as a child of itself, which setParent() relies on to refuse an object as its
// own parent.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

void Transform::markDirty() {
    // This holds because updateCache() cleans the ancestors before a transform becomes clean. It
    // also means that several changes without a read in between raise the pose version and tell
    // the watcher just once.
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    poseVersion_ = owner_->world_->nextPoseVersion();
    if (watcher_) watcher_->poseChanged(*this);
    for (auto& c : owner_->children_)
        c->transform_.markDirty();
}

void Transform::updateCache() const {
    if (!dirty_) return;
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        p->updateCache();
        // Scale applies first, then rotation, then translation, then the parent. Under an
        // unrotated parent at x = 10 with scale 2, a local x of 1 ends up at 12.
        world_ = p->world_ * local;
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        worldPosition_ = Vec3(p->world_ * Vec4(localPosition_, 1.0f));
        // Multiplied axis by axis, so the skew that a rotated child gets under an unevenly scaled
        // parent shows in world_ but not here.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

Vec3 Transform::position() const {
    updateCache();
    return worldPosition_;
}
Quat Transform::rotation() const {
    updateCache();
    return worldRotation_;
}
Vec3 Transform::lossyScale() const {
    updateCache();
    return worldScale_;
}
const Mat4& Transform::localToWorldMatrix() const {
    updateCache();
    return world_;
}
Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

void Transform::setPosition(const Vec3& p) {
    // Undoes the parent's matrix: for an unrotated parent at x = 10 with scale 2, a world x of 12
    // becomes a local x of 1.
    if (const Transform* par = parent())
        setLocalPosition(Vec3(par->worldToLocalMatrix() * Vec4(p, 1)));
    else
        setLocalPosition(p);
}

void Transform::setRotation(const Quat& q) {
    if (const Transform* par = parent())
        setLocalRotation(glm::inverse(par->rotation()) * q);
    else
        setLocalRotation(q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1));
}
Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1));
}
Vec3 Transform::inverseTransformDirection(const Vec3& d) const {
    // Only the rotation is undone; position and scale play no part, so the length of d is kept.
    return glm::inverse(rotation()) * d;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    GameObject& o = *owner_;
    GameObject* newParent = p ? p->owner_ : nullptr;
    if (newParent == o.parent_) return;
    if (newParent && p->isChildOf(*this)) return;  // would make a cycle
    // World values are read while the old parent is still linked, as they can't be worked out from
    // the new one.
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scale = lossyScale();
    World& w = *o.world_;
    // The object is owned by self alone until it is pushed into a new list below; the returns that
    // refuse a move must come before this.
    std::unique_ptr<GameObject> self = w.detach(o);
    if (!self) return;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        o.parent_ = newParent;
    } else {
        o.parent_ = nullptr;
        Scene* scene = o.scene_ ? o.scene_ : w.loadedScene();
        if (!scene) scene = &w.persistentScene();
        scene->roots_.push_back(std::move(self));
    }
    w.reassignScene(o, newParent ? newParent->scene_ : (o.scene_ ? o.scene_ : w.loadedScene()));
    dirty_ = false;  // force the walk below
    markDirty();
    // Without this the local values stay as they are, and the object takes its place relative to
    // the new parent. The setters below need parent_ to be the new one already.
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3(1);
        // A world scale of 4 under a parent scaled by 2 gives a local 2. An axis on which the
        // parent's scale is 0 takes the world value, avoiding a division by zero.
        setLocalScale(Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    w.structureChanged();
    if (o.inWorld_) w.objectActivityChanged(o);
}

}  // namespace sl
