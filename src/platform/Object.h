// Base of everything a scene holds (objects, transforms, components) and the handles that
// point at them. A handle (Ref) reads as empty once its target is destroyed, so game code can
// keep references across frames and test them with "if (ref)" without touching freed memory.
// Single-threaded: the anchor's count is a plain int.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace sl {

class Object;

// Shared between an object and every handle to it; outlives the object while handles exist.
struct Anchor {
    Object* target = nullptr;  // cleared when the object is destroyed
    int refs = 0;
};

// Intrusive owner of one count on an Anchor.
class AnchorRef {
public:
    AnchorRef() = default;
    explicit AnchorRef(Anchor* a) : a_(a) { retain(); }
    AnchorRef(const AnchorRef& o) : a_(o.a_) { retain(); }
    AnchorRef(AnchorRef&& o) noexcept : a_(std::exchange(o.a_, nullptr)) {}
    AnchorRef& operator=(const AnchorRef& o) {
        if (a_ != o.a_) {
            AnchorRef copy(o);
            std::swap(a_, copy.a_);
        }
        return *this;
    }
    AnchorRef& operator=(AnchorRef&& o) noexcept {
        if (this != &o) {
            release();
            a_ = std::exchange(o.a_, nullptr);
        }
        return *this;
    }
    ~AnchorRef() { release(); }

    Anchor* get() const { return a_; }
    Object* target() const { return a_ ? a_->target : nullptr; }

private:
    void retain() {
        if (a_) ++a_->refs;
    }
    void release();
    Anchor* a_ = nullptr;
};

class Object {
public:
    Object();
    // A copy is a new object: it gets its own anchor; handles keep pointing at the original.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // True once destroyed (at once or at the end of the frame); handles then read empty.
    bool destroyed() const { return anchor_.target() == nullptr; }
    Anchor* anchor() const { return anchor_.get(); }

protected:
    // Makes every handle to this object read empty. Called by the world when it destroys.
    void detachHandles();
    friend class World;

private:
    AnchorRef anchor_;
};

// Untyped handle, used by reflection to visit and remap references.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) : a_(o ? o->anchor() : nullptr) {}
    Object* object() const { return a_.target(); }
    void reset(const Object* o) { a_ = AnchorRef(o ? o->anchor() : nullptr); }
    // Whether the handles were made from the same object (or were both never set), told without
    // reaching the anchor, whether or not the object still exists.
    bool sameTarget(const RefBase& o) const { return a_.get() == o.a_.get(); }
    explicit operator bool() const { return object() != nullptr; }

protected:
    AnchorRef a_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* p) : RefBase(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(static_cast<const T*>(o.get())) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

}  // namespace sl
