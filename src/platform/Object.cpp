// Object anchors and handles.
#include "platform/Object.h"

namespace sl {

void AnchorRef::release() {
    if (a_ && --a_->refs == 0) delete a_;  // the last holder frees the anchor
    a_ = nullptr;
}

Object::Object() : anchor_(new Anchor{this, 0}) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    detachHandles();
}

void Object::detachHandles() {
    if (anchor_.get()) anchor_.get()->target = nullptr;
}

}  // namespace sl
