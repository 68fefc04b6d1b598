// Scene objects.
#include "platform/GameObject.h"

#include "platform/Registry.h"
#include "platform/World.h"

namespace sl {

// Creates and destroys scene objects and passes their changes on to the World. A layer change is
// reported at once, while activity and added components are reported only when the object is in
// the world. Setting a value it already has reports nothing.
GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go first so that nothing outlives its object.
    children_.clear();
    components_.clear();
}

void GameObject::setLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    world_->layerChanged();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (inWorld_) world_->objectActivityChanged(*this);
}

Component& GameObject::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.gameObject_ = this;
    // typeid of the reference gives the derived class, not Component. The owner and the type are
    // filled in before the world hears of the component.
    if (!ref.type_) ref.type_ = world_->registry().find(typeid(ref));
    components_.push_back(std::move(c));
    if (inWorld_) world_->componentAdded(ref);
    return ref;
}

}  // namespace sl
