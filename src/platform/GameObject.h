// Scene objects: a name, a tag, a layer from the project's layer table, an active flag, a
// Transform, ordered children (owned) and components (owned, in the order they were added).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace sl {

// A node of the scene tree, which owns its children and components and points back to its world,
// scene and parent without owning them. Lookups match components by dynamic_cast, so a base class
// finds its derived components, and they skip components marked as destroyed. Searches up or down
// the tree leave out inactive objects only if these are in the world, so a hierarchy still being
// staged can be searched without asking for inactive ones. Results are plain pointers that last no
// longer than the component.
class Component;
class World;
class Scene;

class GameObject final : public Object {
public:
    // A new object has no parent or scene and is outside the world; activeInHierarchy() is false
    // although activeSelf() is true.
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    // i must be below childCount(); the index is not checked.
    GameObject& child(size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    // Takes ownership. The reference stays valid when more components are added, since the list
    // holds pointers and not the components themselves.
    Component& addComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first match in the order of adding, or nullptr when there is none.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // True while the object belongs to a running scene (false while a loader stages it).
    bool inWorld() const { return inWorld_; }
    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool first) const;

    // Taken from a reference in the constructor, so it is not null.
    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Stored, not worked out from the ancestors on each read; setActive changes only activeSelf_
    // and leaves this to the world.
    bool activeInHierarchy_ = false;
    bool inWorld_ = false;
    bool pendingDestroy_ = false;
    // Built from *this before parent_, children_ and components_ are initialised, as members
    // follow their declaration order. Its constructor must not read those.
    Transform transform_;
    GameObject* parent_ = nullptr;
    // Members are destroyed in reverse order, which would take components_ first; the destructor
    // clears this list by hand so that children go before them.
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties c. The component stays at its address on the heap, so the
    // reference holds afterwards.
    T& ref = *c;
    addComponent(std::unique_ptr<Component>(std::move(c)));
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    // A component marked as destroyed can still be in the list, so each one is checked before its
    // type.
    for (const auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        // Passes over an inactive object without ending the search; its ancestors are still tried.
        if (!includeInactive && !o->activeInHierarchy_ && o->inWorld_) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // The test covers this object's own components only. The children are searched either way, and
    // each applies the test to itself.
    if (includeInactive || activeInHierarchy_ || !inWorld_)
        if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool) const {
    // Leaves out the whole branch below an inactive object, unlike getComponentInChildren, which
    // goes on to the children.
    if (!includeInactive && inWorld_ && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    // Own components come before those of the children, so the list runs from parent to child.
    for (const auto& ch : children_)
        ch->collectInChildren(out, includeInactive, false);
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out;
}

// Works only after addComponent has set gameObject_, so a component cannot use it in its
// constructor.
template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return gameObject_->getComponents<T>();
}

}  // namespace sl
