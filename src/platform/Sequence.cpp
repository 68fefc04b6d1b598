// Timed sequences on C++20 coroutines.
#include "platform/Sequence.h"

#include <algorithm>
#include <exception>

#include "platform/Component.h"

namespace sl {

namespace {
// Runs coroutines for components, with one SequenceState per started sequence, and resumes each
// when its wait is over. Scheduler::start runs a sequence up to its first wait; awaiting a
// WaitAwaiter stores that wait in the state, and resume() checks it on later frames. Nested
// sequences share the state of the outermost one, so a single resumePoint tells where to go on.
// Stopping only sets stopRequested, and compact() destroys the coroutine frames later, outside any
// resumption. In each frame beginFrame() has to precede resume(), because waits are compared with
// its frame number.
constexpr double kWaitEpsilon = 1e-6;  // float frame times summed to a wait's length
}

// The ended coroutine stays suspended here, so its frame lives until the Sequence that owns it
// destroys it. With a continuation the parent becomes the next resume point; without one the whole
// sequence is finished.
void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (!p.root) return;
    if (p.continuation) {
        p.root->resumePoint = p.continuation;
        p.root->continueNow = true;
    } else {
        p.root->finished = true;
    }
}

void Sequence::promise_type::unhandled_exception() {
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

// The child takes over the parent's root, so a wait at any depth lands in the same state. When A
// awaits B, the trampoline resumes B next, and B's end leads back to A.
void Sequence::await_suspend(Handle parent) noexcept {
    SequenceState* root = parent.promise().root;
    h_.promise().root = root;
    h_.promise().continuation = parent;
    root->resumePoint = h_;
    root->continueNow = true;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    SequenceState& r = *h.promise().root;
    r.wait = kind;
    r.waitLeft = seconds;
    r.condition = std::move(condition);
    // This is the innermost coroutine, so a nested sequence goes on directly without passing
    // through its parents. continueNow stays false, which ends the trampoline loop.
    r.resumePoint = h;
    r.waitSetFrame = r.scheduler->currentFrame();
}

bool SequenceHandle::running() const {
    return scheduler_ && scheduler_->running(id_);
}

Scheduler::~Scheduler() {
    clear();
}

// The list is moved out first, so a destructor that calls back into the scheduler finds it empty.
void Scheduler::clear() {
    // Frames are destroyed with their states; nothing is resumed.
    auto states = std::move(states_);
    states_.clear();
    for (auto& s : states)
        if (s && s->owner) --s->owner->sequenceCount_;
}

SequenceHandle Scheduler::start(Component& owner, Sequence seq, const Object* boundTo) {
    if (!seq.handle()) return {};
    auto state = std::make_unique<SequenceState>();
    state->id = nextId_++;
    state->owner = &owner;
    state->bound = boundTo != nullptr;
    state->boundTo.reset(boundTo);
    state->scheduler = this;
    state->root = std::move(seq);
    state->root.handle().promise().root = state.get();
    state->resumePoint = state->root.handle();
    SequenceState& s = *state;
    states_.push_back(std::move(state));
    ++owner.sequenceCount_;
    // Copied before running, because compact() below destroys the state at once if the sequence
    // ended without waiting.
    const uint64_t id = s.id;
    runUntilSuspended(s);
    if (resumeDepth_ == 0) compact();
    return SequenceHandle(this, id);
}

void Scheduler::runUntilSuspended(SequenceState& s) {
    s.wait = WaitKind::None;
    s.running = true;
    ++resumeDepth_;
    // Trampoline: entering and leaving nested sequences hands over here, not by tail calls.
    do {
        s.continueNow = false;
        s.resumePoint.resume();
    } while (s.continueNow && !s.finished);
    --resumeDepth_;
    s.running = false;
    // compact() finds the dead by stopRequested, not by finished, so an ended sequence needs both.
    if (s.finished || s.stopRequested) s.stopRequested = true;
}

std::vector<const Component*> Scheduler::owners() const {
    std::vector<const Component*> out;
    for (const auto& s : states_)
        if (s && !s->finished && !s->stopRequested) out.push_back(s->owner);
    return out;
}

bool Scheduler::running(uint64_t id) const {
    for (const auto& s : states_)
        if (s && s->id == id) return !s->finished && !s->stopRequested && !boundGone(*s);
    return false;
}

bool Scheduler::boundGone(const SequenceState& s) {
    return s.bound && !s.boundTo;
}

void Scheduler::stop(const SequenceHandle& h) {
    if (h.scheduler_ != this) return;
    for (auto& s : states_) {
        if (s && s->id == h.id_) {
            s->stopRequested = true;
            break;
        }
    }
    if (resumeDepth_ == 0) compact();
}

void Scheduler::stopAll(const Component& owner) {
    if (owner.sequenceCount_ == 0) return;
    for (auto& s : states_)
        if (s && s->owner == &owner) s->stopRequested = true;
    if (resumeDepth_ == 0) compact();
}

void Scheduler::resume(double dt, double udt) {
    // Sequences started during the loop are appended beyond n and not visited. The raised
    // resumeDepth_ holds back compact() in start() and stop(), so the indices stay valid.
    const size_t n = states_.size();
    ++resumeDepth_;
    for (size_t i = 0; i < n; ++i) {
        SequenceState* s = states_[i].get();
        if (!s || s->stopRequested || s->finished) continue;
        if (boundGone(*s)) {
            s->stopRequested = true;
            continue;
        }
        if (s->waitSetFrame == frame_) continue;
        bool due = false;
        switch (s->wait) {
            case WaitKind::GameSeconds:
                s->waitLeft -= dt;
                // A 0.3 second wait set in frame 5 is skipped in that frame; with a dt of 0.1 it
                // is due in frame 8, even if rounding leaves a tiny rest.
                due = s->waitLeft <= kWaitEpsilon;
                break;
            case WaitKind::UnscaledSeconds:
                s->waitLeft -= udt;
                due = s->waitLeft <= kWaitEpsilon;
                break;
            case WaitKind::Frame:
                due = true;
                break;
            case WaitKind::Condition:
                due = !s->condition || s->condition();
                break;
            case WaitKind::None:
                break;
        }
        // The condition may have stopped this very sequence.
        if (due && !s->stopRequested) runUntilSuspended(*s);
    }
    --resumeDepth_;
    compact();
}

void Scheduler::compact() {
    // Destroying a frame may run destructors that stop other sequences; loop until stable.
    bool again = true;
    while (again) {
        again = false;
        for (size_t i = 0; i < states_.size(); ++i) {
            auto& s = states_[i];
            if (s && s->stopRequested && !s->running) {
                // Taken out of the list before it is destroyed: a destructor may call stop(),
                // whose own compact() can shrink states_, so s must not be used after the reset.
                std::unique_ptr<SequenceState> dead = std::move(s);
                if (dead->owner) --dead->owner->sequenceCount_;
                dead.reset();
                again = true;
            }
        }
        states_.erase(std::remove(states_.begin(), states_.end(), nullptr), states_.end());
    }
}

}  // namespace sl
