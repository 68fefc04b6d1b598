// Components.
#include "platform/Component.h"

#include "platform/Registry.h"
#include "platform/World.h"

namespace sl {

// Like world() and time(), this dereferences the owner without a check, so it cannot be used in a
// component's constructor, where gameObject_ is still null.
Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const Time& Component::time() const {
    return gameObject_->world().time();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed when the world is told; for a component without an object in the
    // world, only the flag changes.
    if (gameObject_ && gameObject_->inWorld()) gameObject_->world().setComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed();
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : "";
}

SequenceHandle Component::startSequence(Sequence seq) {
    // Sequences belong to live, enabled components; anything else starts nothing.
    if (!enabled_ || !gameObject_ || !gameObject_->activeInHierarchy() || destroyed()) return {};
    return world().scheduler().start(*this, std::move(seq));
}

// Also starts nothing when the bound object is already destroyed, since the sequence would have
// nothing left to run on; the caller then gets an empty handle.
SequenceHandle Component::startSequence(Sequence seq, const Object& boundTo) {
    if (!enabled_ || !gameObject_ || !gameObject_->activeInHierarchy() || destroyed() ||
        boundTo.destroyed())
        return {};
    return world().scheduler().start(*this, std::move(seq), &boundTo);
}

void Component::stopSequence(const SequenceHandle& h) {
    if (gameObject_) world().scheduler().stop(h);
}

void Component::stopAllSequences() {
    if (gameObject_) world().scheduler().stopAll(*this);
}

// Unlike startSequence, this does not ask whether the component is enabled or active, only whether
// it has an owner.
void Component::invoke(std::string_view method, float delay) {
    if (gameObject_) world().invoke(*this, method, delay);
}

}  // namespace sl
