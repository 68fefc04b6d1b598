// Timed sequences: C++20 coroutines that a component starts on itself and the world resumes
// once per frame. A sequence may co_await
//   waitSeconds(s)   game seconds (frozen while the time scale is 0)
//   waitUnscaled(s)  real seconds of the frame clock, whatever the time scale
//   nextFrame()      the next frame
//   waitUntil(f)     the first frame on which f() is true
//   another Sequence (runs it to its end, then goes on)
// A wait set during a frame is first checked on the next frame. A sequence ends when it
// returns, when it is stopped, or when its owner is disabled or destroyed; one started bound
// to a second object also ends once that object is destroyed (a manager running a
// character's steps), without resuming again.
// g++ 12 can destroy a temporary with a destructor twice when it sits inside a co_await
// expression (a lambda capturing a Ref, say): name the awaiter first,
//   auto ready = waitUntil([target] { ... });  co_await ready;
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace sl {

class Component;
class Scheduler;
struct SequenceState;

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    // No symmetric transfer: the web target has no tail calls. A finishing nested sequence
    // hands its parent to the scheduler's trampoline instead (SequenceState::continueNow).
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceState* root = nullptr;        // bookkeeping of the outermost sequence
        co::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence from another runs it nested.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle handle() const { return h_; }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

enum class WaitKind { None, GameSeconds, UnscaledSeconds, Frame, Condition };

struct SequenceState {
    uint64_t id = 0;
    Component* owner = nullptr;
    bool bound = false;  // ends with boundTo as well as with its owner
    RefBase boundTo;
    Sequence root;
    co::coroutine_handle<> resumePoint;  // innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double waitLeft = 0;  // seconds still to wait
    std::function<bool()> condition;
    uint64_t waitSetFrame = 0;
    bool running = false;
    bool continueNow = false;  // resumePoint is to run at once (entering or leaving a nested one)
    bool finished = false;
    bool stopRequested = false;
    Scheduler* scheduler = nullptr;
};

// Awaitables.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double s) {
    return {WaitKind::GameSeconds, s, {}};
}
inline WaitAwaiter waitUnscaled(double s) {
    return {WaitKind::UnscaledSeconds, s, {}};
}
inline WaitAwaiter nextFrame() {
    return {WaitKind::Frame, 0, {}};
}
inline WaitAwaiter waitUntil(std::function<bool()> f) {
    return {WaitKind::Condition, 0, std::move(f)};
}

// Names a started sequence so that it can be stopped; empty once it has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class Scheduler;
    SequenceHandle(Scheduler* s, uint64_t id) : scheduler_(s), id_(id) {}
    Scheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
};

// Owns every running sequence of a world and resumes them once per frame.
class Scheduler {
public:
    ~Scheduler();

    // Runs the sequence's first part at once, up to its first wait. With `boundTo`, the
    // sequence also ends once that object is destroyed.
    SequenceHandle start(Component& owner, Sequence seq, const Object* boundTo = nullptr);
    void stop(const SequenceHandle& h);
    void stopAll(const Component& owner);
    bool running(uint64_t id) const;
    // Ends every sequence without resuming it (world teardown).
    void clear();

    // Called at the start of every frame; waits set from now on count from the next frame.
    void beginFrame(uint64_t frame) { frame_ = frame; }
    // Advance the waits by the frame's times and resume those that are due.
    void resume(double deltaTime, double unscaledDeltaTime);

    size_t count() const { return states_.size(); }
    // The owners of the sequences still running, once per sequence.
    std::vector<const Component*> owners() const;
    uint64_t currentFrame() const { return frame_; }

private:
    void runUntilSuspended(SequenceState& s);
    static bool boundGone(const SequenceState& s);
    void compact();

    std::vector<std::unique_ptr<SequenceState>> states_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace sl
