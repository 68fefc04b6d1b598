// Components: the behaviour attached to a GameObject, with the lifecycle hooks the world calls.
//
// Frame order (World::step):
//   1. input is read (the backend or the headless runner fills Input);
//   2. trigger contacts are delivered (onTriggerEnter / onTriggerLeave);
//   3. every active and enabled component that has not had its first frame gets onFirstFrame;
//   4. onFrame runs on every active, enabled, started component, in execution order: by the
//      type's registered order, then scene order (persistent objects first, depth first,
//      components in the order they were added);
//   5. timed sequences resume (see Sequence.h), then calls scheduled by invoke() fire;
//   6. animation controllers advance (transitions, clip time, events, animated fields);
//   7. onLateFrame runs in the same order as onFrame;
//   8. rendering, then onInterface for interface drawing;
//   9. deferred destruction, then a requested scene change.
//
// Steps 4, 7 and 8 call only the components whose type overrides that hook (frameStepsOf,
// recorded when the type is registered; an unregistered type is called for all three).
//
// Hooks of one component:
//   onCreate     once, when its object is first active in the hierarchy (a scene's components
//                get it after the whole scene is built, in execution order, so that managers
//                with a lower order exist before the components that look them up);
//   onEnable     each time it becomes active and enabled (right after onCreate the first time);
//   onFirstFrame once, before its first onFrame (step 3 of the next frame that runs);
//   onDisable    each time it stops being active and enabled; its sequences end;
//   onDestroy    once, when destroyed (after onDisable), if it had onCreate.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "platform/Sequence.h"

namespace sl {

class GameObject;
class Transform;
class World;
class Collider;
struct TypeInfo;
struct Time;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    const TypeInfo* typeInfo() const { return type_; }
    // Registered type name, or "" for an unregistered type.
    std::string_view typeName() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;

    // Timed sequences owned by this component. A sequence of another component's steps is
    // bound to that component: it ends when either is gone, so it never resumes on a
    // destroyed one.
    SequenceHandle startSequence(Sequence seq);
    SequenceHandle startSequence(Sequence seq, const Object& boundTo);
    void stopSequence(const SequenceHandle& h);
    void stopAllSequences();
    // Calls a registered method of this component by name after `delay` game seconds.
    void invoke(std::string_view method, float delay);

    // Lifecycle hooks, called by the world only (see the order above).
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onInterface() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerLeave(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // onCreate ran
    bool enableLive_ = false;  // onEnable ran and onDisable has not since
    bool started_ = false;     // onFirstFrame ran
    bool startQueued_ = false;
    int sequenceCount_ = 0;
};

// The per-frame hooks a component type overrides, as a set of FrameStep bits.
enum FrameStep : unsigned { kFrameStep = 1u, kLateFrameStep = 2u, kInterfaceStep = 4u };
constexpr unsigned kEveryFrameStep = kFrameStep | kLateFrameStep | kInterfaceStep;

template <class T>
constexpr unsigned frameStepsOf() {
    static_assert(std::is_base_of_v<Component, T>);
    // &T::hook names Component's own hook unless T or a base between overrides it.
    using Hook = void (Component::*)();
    unsigned steps = 0;
    if (!std::is_same_v<decltype(&T::onFrame), Hook>) steps |= kFrameStep;
    if (!std::is_same_v<decltype(&T::onLateFrame), Hook>) steps |= kLateFrameStep;
    if (!std::is_same_v<decltype(&T::onInterface), Hook>) steps |= kInterfaceStep;
    return steps;
}

}  // namespace sl

// Template members of Component are defined with GameObject.
#include "platform/GameObject.h"
