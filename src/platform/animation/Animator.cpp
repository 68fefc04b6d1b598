// Animation controller component: parameters, per-layer state machines, clip sampling onto
// bound child transforms and component fields, and animation events (through the registry).
#include "platform/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/Content.h"
#include "platform/World.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ControllerAsset.h"

namespace sl {

namespace {

using Type = ControllerAsset::ParameterType;
using Target = ClipAsset::Target;

// Frames that step over more loops than this fire the events of the last ones only (a
// near-zero clip length must not stall the frame).
constexpr double kMaxLoopsPerStep = 1000;
// Ceiling for the time of a state in stepLayer. A step that would end above it leaves the time
// where it was.
constexpr double kMaxStateSeconds = 1e9;

// One shared empty string, so that currentStateName can return a reference even when there is no
// state to name.
const std::string& noState() {
    static const std::string empty;
    return empty;
}

const char* parameterTypeName(Type t) {
    switch (t) {
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

// Whole loops are counted: 5 s into a 2 s state gives 2.5. A state without a duration counts as
// finished, 1.0.
double normalizedOf(const ControllerAsset::State& s, double time) {
    return s.duration > 0 ? time / s.duration : 1.0;
}

// Turns the running state time into a time within the clip. With a duration of 2 s, a time of 5 s
// samples at 1 s when looping and holds at 2 s otherwise.
float clipTimeOf(const ControllerAsset::State& s, double time) {
    if (s.duration <= 0) return 0;
    if (s.loop) return static_cast<float>(std::fmod(time, static_cast<double>(s.duration)));
    return static_cast<float>(std::min(time, static_cast<double>(s.duration)));
}

// Full weight returns the target itself, because from + (to - from) can differ from it by
// rounding.
float mix(float from, float to, float w) {
    return w >= 1 ? to : from + (to - from) * w;
}

}  // namespace

// One animated property of one object (a transform part, an active flag or a field), fed by
// up to four channel tracks of a clip.
struct Animator::Binding {
    Target target = Target::Field;
    // Object and component are held as handles, so that sample can skip a binding whose target is
    // gone instead of following a dead pointer.
    Ref<GameObject> object;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    bool color = false;
    bool vector = false;
    bool discrete = false;
    // Index into the clip's tracks for each channel (x, y, z, w or r, g, b, a). A channel at -1
    // has no track, and a vector, color or transform keeps its present value there.
    std::array<int, 4> tracks{-1, -1, -1, -1};
    // Euler angles last written, so that partly animated rotations keep their other angles
    // as authored instead of as read back from the quaternion.
    Vec3 lastEuler{0, 0, 0};
    // The rotation as the transform returned it after the last write. lastEuler is reused only
    // while the transform still has this value; if something else turned the object, the angles
    // are read afresh.
    Quat lastRotation{1, 0, 0, 0};
    bool hasLast = false;
};

// Runtime data of one animator. A null asset means that layers and values must not be used, even
// if they still hold entries from an earlier controller. The raw clip pointers in clips rely on
// the asset, whose states hold the owning pointers.
struct Animator::State {
    struct BoundClip {
        const ClipAsset* clip = nullptr;
        std::vector<Binding> bindings;
    };
    struct Layer {
        int state = -1;
        double time = 0;     // seconds into the state (state speed applied); counts loops
        bool fresh = false;  // entered at its start: events at time 0 fire on the next step
        float lock = 0;      // seconds left of the last transition's duration
        float weight = 1;
        uint32_t epoch = 0;  // bumped on every state entry
    };

    // Set even when binding fails, so that a refused controller is not tried again on each call
    // but only after its path changes.
    bool bound = false;
    std::string boundPath;
    std::shared_ptr<const ControllerAsset> asset;
    // Runs parallel to asset->parameters: the index found there is used here unchanged.
    std::vector<ControllerAsset::Value> values;
    std::vector<Layer> layers;
    // One entry for each distinct clip, shared by the states that play it.
    std::vector<BoundClip> clips;
    std::vector<std::vector<int>> stateClip;  // [layer][state] -> index into clips, or -1
    uint32_t generation = 0;                  // bumped whenever the bindings are rebuilt
    bool registered = false;
};

Animator::Animator() : state_(std::make_unique<State>()) {}

// A copy takes the settings but starts with an empty State. It then binds to objects below itself
// on first use, instead of driving those of the source, and starts from the controller's initial
// values.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      speed(other.speed),
      keepStateOnDisable(other.keepStateOnDisable),
      unscaledTime(other.unscaledTime),
      state_(std::make_unique<State>()) {}

// Defined here because destroying the unique_ptr needs the complete State type, which only this
// file defines.
Animator::~Animator() = default;

// --- binding ------------------------------------------------------------------------------

Animator::State& Animator::bound() const {
    // Binding is lazy so that a controller set after the component was added still loads.
    if (!state_->bound || state_->boundPath != controller) const_cast<Animator*>(this)->bind();
    // The state is returned even when binding failed, so callers test asset before they touch
    // layers or values.
    return *state_;
}

// Loads the controller, resolves its targets and enters the default states, in that order, since
// each step reads what the one before left in state_. An empty path is not an error: the animator
// just has no asset.
void Animator::bind() {
    State& st = *state_;
    st.bound = true;
    st.boundPath = controller;
    st.asset = nullptr;
    st.clips.clear();
    st.stateClip.clear();
    // Counted up before the early returns too, so that a sample() in progress notices that its
    // bindings were cleared even when nothing replaces them.
    ++st.generation;
    if (controller.empty()) return;
    auto asset = world().system<AnimationSystem>().controller(controller);
    if (!asset) return;  // refused; the system logged why
    st.asset = asset;
    std::string error;
    // One track that cannot be resolved refuses the whole controller. The asset goes back to null
    // so that half-built bindings are never stepped or sampled.
    if (!resolveBindings(error)) {
        world().log().write(error);
        st.asset = nullptr;
        st.clips.clear();
        st.stateClip.clear();
        return;
    }
    resetRuntime();
}

// Walks the states of each layer and turns the tracks of their clips into bindings on live
// objects. Two tracks for position x and y of the same child become one Binding with tracks {0, 1,
// -1, -1}. It stops at the first missing object or component and leaves the cleanup to the caller.
bool Animator::resolveBindings(std::string& error) {
    State& st = *state_;
    const ControllerAsset& asset = *st.asset;
    st.clips.clear();
    st.stateClip.assign(asset.layers.size(), {});
    // bind has already counted up, but rebind comes here directly and replaces the bindings just
    // the same.
    ++st.generation;
    // Clips already bound in this pass, by address. If three states play one clip, the first binds
    // it and the other two only store its index.
    std::unordered_map<const ClipAsset*, int> index;
    for (size_t l = 0; l < asset.layers.size(); ++l) {
        for (const auto& s : asset.layers[l].states) {
            const ClipAsset* clip = s.clip.get();
            if (!clip) {
                // Each state needs an entry, even without a clip, because sample looks up
                // stateClip by state index.
                st.stateClip[l].push_back(-1);
                continue;
            }
            const auto found = index.find(clip);
            if (found != index.end()) {
                st.stateClip[l].push_back(found->second);
                continue;
            }
            State::BoundClip bc;
            bc.clip = clip;
            const std::string file = world().content().path(clip->file);
            for (size_t i = 0; i < clip->tracks.size(); ++i) {
                const ClipAsset::Track& t = clip->tracks[i];
                Transform* tr = t.path.empty() ? &transform() : transform().find(t.path);
                if (!tr) {
                    error = file + ": " + t.place + ".path: no object \"" + t.path + "\" under \"" +
                            gameObject().name() + "\"";
                    return false;
                }
                Component* comp = nullptr;
                if (t.target == Target::Field) {
                    // Takes the first component that is not destroyed and whose type is, or
                    // derives from, the one the track names.
                    for (const auto& c : tr->gameObject().components())
                        if (!comp && !c->destroyed() && c->typeInfo() &&
                            c->typeInfo()->isA(*t.component))
                            comp = c.get();
                    if (!comp) {
                        error = file + ": " + t.place + ".component: no " + t.component->name +
                                " on \"" + tr->gameObject().name() + "\"";
                        return false;
                    }
                }
                GameObject* obj = &tr->gameObject();
                Binding* b = nullptr;
                // Tracks that agree on target, object, component and field are channels of one
                // property. Merging them lets sample read and write that property once per layer;
                // a color setter, for example, gets all four channels together.
                for (auto& existing : bc.bindings)
                    if (existing.target == t.target && existing.object.get() == obj &&
                        existing.component.get() == comp && existing.field == t.field)
                        b = &existing;
                if (!b) {
                    bc.bindings.emplace_back();
                    b = &bc.bindings.back();
                    b->target = t.target;
                    b->object = obj;
                    b->component = comp;
                    b->field = t.field;
                    b->color = t.color;
                    b->vector = t.vector;
                    b->discrete = t.discrete;
                }
                // If two tracks name the same channel, the later one replaces the earlier.
                b->tracks[static_cast<size_t>(t.channel)] = static_cast<int>(i);
            }
            // The size before push_back is the index this clip is about to get, so both lines have
            // to come before it.
            index[clip] = static_cast<int>(st.clips.size());
            st.stateClip[l].push_back(static_cast<int>(st.clips.size()));
            st.clips.push_back(std::move(bc));
        }
    }
    return true;
}

// Puts parameters, layer weights and states back to what the controller file gives. It needs an
// asset and does nothing without one. Bindings stay as they are.
void Animator::resetRuntime() {
    State& st = *state_;
    if (!st.asset) return;
    const ControllerAsset& asset = *st.asset;
    st.values.clear();
    for (const auto& p : asset.parameters)
        st.values.push_back(p.initial);
    // Layers that already exist keep their epoch through the resize, and enter counts it up below.
    // An event loop running on such a layer therefore sees that it was restarted and stops.
    st.layers.resize(asset.layers.size());
    for (size_t l = 0; l < asset.layers.size(); ++l) {
        st.layers[l].weight = asset.layers[l].weight;
        enter(l, asset.layers[l].defaultState, 0, 0);
    }
}

// Resolves object paths and components again under the same controller, then restarts parameters
// and states. After a failure the asset is null while the path still counts as bound, so nothing
// binds again until the controller path changes.
void Animator::rebind() {
    State& st = bound();
    if (!st.asset) return;
    std::string error;
    if (!resolveBindings(error)) {
        world().log().write(error);
        st.asset = nullptr;
        st.clips.clear();
        st.stateClip.clear();
        return;
    }
    resetRuntime();
}

bool Animator::hasController() const {
    // Null covers an empty path, a refused file and bindings that did not resolve.
    return bound().asset != nullptr;
}

// --- parameters ---------------------------------------------------------------------------

void Animator::report(const std::string& key, const std::string& line) const {
    world().system<AnimationSystem>().reportOnce(key, line);
}

// Returns the index of a parameter that has exactly the given type, or -1 after reporting the
// mistake, in which case the setters do nothing. The getters do not come through here: they
// convert between types and stay silent about unknown names.
int Animator::parameter(std::string_view name, int type) {
    State& st = bound();
    const int i = st.asset ? st.asset->findParameter(name) : -1;
    if (i >= 0 && static_cast<int>(st.asset->parameters[static_cast<size_t>(i)].type) == type)
        return i;
    // Messages are built only on this path: setters run every frame.
    const std::string who = "Animator on \"" + gameObject().name() + "\"";
    const std::string param = "parameter \"" + std::string(name) + "\"";
    if (!st.asset) {
        // A refused file was reported when it was read.
        if (controller.empty())
            report("\n" + std::string(name), who + " has no controller: " + param + " ignored");
        return -1;
    }
    // The key holds file and parameter but not the object, so ten animators with the same mistake
    // produce one line, which names the first of them.
    const std::string key = st.asset->file + "\n" + std::string(name);
    const std::string file = world().content().path(st.asset->file);
    if (i < 0) {
        report(key, who + ": no " + param + " in " + file);
        return -1;
    }
    const Type actual = st.asset->parameters[static_cast<size_t>(i)].type;
    report(key, who + ": " + param + " of " + file + " is of type " + parameterTypeName(actual) +
                    ", not " + parameterTypeName(static_cast<Type>(type)));
    return -1;
}

void Animator::setBool(std::string_view name, bool v) {
    const int i = parameter(name, static_cast<int>(Type::Bool));
    // parameter() has just bound the state, so values belongs to the same asset as the index.
    if (i >= 0) state_->values[static_cast<size_t>(i)].b = v;
}

void Animator::setInteger(std::string_view name, int v) {
    const int i = parameter(name, static_cast<int>(Type::Int));
    if (i >= 0) state_->values[static_cast<size_t>(i)].i = v;
}

void Animator::setFloat(std::string_view name, float v) {
    const int i = parameter(name, static_cast<int>(Type::Float));
    if (i >= 0) state_->values[static_cast<size_t>(i)].f = v;
}

void Animator::setTrigger(std::string_view name) {
    const int i = parameter(name, static_cast<int>(Type::Trigger));
    // Stays set over several frames, until a transition that has it as a condition fires,
    // resetTrigger clears it or the runtime is reset.
    if (i >= 0) state_->values[static_cast<size_t>(i)].b = true;
}

void Animator::resetTrigger(std::string_view name) {
    const int i = parameter(name, static_cast<int>(Type::Trigger));
    if (i >= 0) state_->values[static_cast<size_t>(i)].b = false;
}

// Reads a number as true when it is not zero, so a float of 0.5 gives true. A missing controller
// or parameter gives false.
bool Animator::getBool(std::string_view name) const {
    const State& st = bound();
    const int i = st.asset ? st.asset->findParameter(name) : -1;
    if (i < 0) return false;
    const auto& v = st.values[static_cast<size_t>(i)];
    switch (st.asset->parameters[static_cast<size_t>(i)].type) {
        case Type::Int:
            return v.i != 0;
        case Type::Float:
            return v.f != 0;
        default:
            return v.b;
    }
}

int Animator::getInteger(std::string_view name) const {
    const State& st = bound();
    const int i = st.asset ? st.asset->findParameter(name) : -1;
    if (i < 0) return 0;
    const auto& v = st.values[static_cast<size_t>(i)];
    switch (st.asset->parameters[static_cast<size_t>(i)].type) {
        case Type::Int:
            return v.i;
        case Type::Float:
            // The conversion cuts towards zero: 2.9 reads as 2 and -2.9 as -2.
            return static_cast<int>(v.f);
        default:
            return v.b ? 1 : 0;
    }
}

float Animator::getFloat(std::string_view name) const {
    const State& st = bound();
    const int i = st.asset ? st.asset->findParameter(name) : -1;
    if (i < 0) return 0;
    const auto& v = st.values[static_cast<size_t>(i)];
    switch (st.asset->parameters[static_cast<size_t>(i)].type) {
        case Type::Int:
            return static_cast<float>(v.i);
        case Type::Float:
            return v.f;
        default:
            return v.b ? 1.0f : 0.0f;
    }
}

bool Animator::hasParameter(std::string_view name) const {
    const State& st = bound();
    return st.asset && st.asset->findParameter(name) >= 0;
}

// --- states -------------------------------------------------------------------------------

void Animator::enter(size_t layer, int state, float normalizedTime, float lock) {
    // Switches the layer at once; the old state is not faded out. Callers pass a valid layer and
    // state index, since neither is checked here.
    State& st = *state_;
    State::Layer& run = st.layers[layer];
    const auto& s = st.asset->layers[layer].states[static_cast<size_t>(state)];
    run.state = state;
    // The start is given as a fraction of the duration: 0.25 in a 2 s state starts at 0.5 s.
    // Negative values start at 0, and values above 1 count as loops already played.
    run.time =
        s.duration > 0 ? static_cast<double>(std::max(normalizedTime, 0.0f)) * s.duration : 0;
    // A state entered further in is not fresh, so an event lying exactly on its start time does
    // not fire.
    run.fresh = normalizedTime <= 0;
    run.lock = lock;
    // Counted even when the same state is entered again. Comparing state indices would miss such a
    // restart.
    ++run.epoch;
}

// Enters the state without a lock, so its transitions can fire in the very next step. An unknown
// layer or state is reported once and leaves the layer running as it was.
void Animator::play(std::string_view state, int layer, float normalizedTime) {
    State& st = bound();
    if (!st.asset) return;
    // The sign is tested before the cast, because -1 as size_t would be a huge index.
    const bool hasLayer = layer >= 0 && static_cast<size_t>(layer) < st.layers.size();
    const int s = hasLayer ? st.asset->findState(static_cast<size_t>(layer), state) : -1;
    if (s >= 0) {
        enter(static_cast<size_t>(layer), s, normalizedTime, 0);
        return;
    }
    const std::string who = "Animator on \"" + gameObject().name() + "\": ";
    const std::string file = world().content().path(st.asset->file);
    const std::string l = std::to_string(layer);
    if (!hasLayer)
        report(st.asset->file + "\nlayer " + l, who + "no layer " + l + " in " + file);
    else
        report(st.asset->file + "\nstate " + l + " " + std::string(state),
               who + "no state \"" + std::string(state) + "\" in layer " + l + " of " + file);
}

const std::string& Animator::currentStateName(int layer) const {
    const State& st = bound();
    if (!st.asset || layer < 0 || static_cast<size_t>(layer) >= st.layers.size()) return noState();
    const auto& run = st.layers[static_cast<size_t>(layer)];
    return st.asset->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)].name;
}

// Loops are included: 2.25 means a quarter into the third pass. Without a controller or for an
// unknown layer the result is 1, the same as for a state without a duration.
float Animator::normalizedTime(int layer) const {
    const State& st = bound();
    if (!st.asset || layer < 0 || static_cast<size_t>(layer) >= st.layers.size()) return 1.0f;
    const auto& run = st.layers[static_cast<size_t>(layer)];
    const auto& s =
        st.asset->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)];
    return static_cast<float>(normalizedOf(s, run.time));
}

bool Animator::isInState(std::string_view state, int layer) const {
    const std::string& name = currentStateName(layer);
    // The empty name stands for no state, so asking for an empty name gives false when there is no
    // controller.
    return !name.empty() && name == state;
}

// The new state is already current while this returns true. The lock only holds back further
// transitions until the duration of the last one has run out.
bool Animator::inTransition(int layer) const {
    const State& st = bound();
    if (!st.asset || layer < 0 || static_cast<size_t>(layer) >= st.layers.size()) return false;
    return st.layers[static_cast<size_t>(layer)].lock > 0;
}

int Animator::layerCount() const {
    const State& st = bound();
    return st.asset ? static_cast<int>(st.layers.size()) : 0;
}

float Animator::layerWeight(int layer) const {
    const State& st = bound();
    if (!st.asset || layer < 0 || static_cast<size_t>(layer) >= st.layers.size()) return 0;
    return st.layers[static_cast<size_t>(layer)].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
    State& st = bound();
    if (!st.asset || layer < 0 || static_cast<size_t>(layer) >= st.layers.size()) return;
    // Layer 0 stores its weight like the others, but sample always applies that layer in full.
    st.layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// --- advancing ----------------------------------------------------------------------------

void Animator::advance(float dt) {
    State& st = bound();
    if (!st.asset) return;
    const float step = dt * speed;
    // The size is read again on each round, because an event may bind a controller with a
    // different number of layers.
    for (size_t l = 0; l < st.layers.size(); ++l) {
        stepLayer(l, step);
        // An event may have switched this animator off or taken its controller away.
        if (destroyed() || !isActiveAndEnabled() || !state_->asset) return;
    }
    // Sampling waits until all layers have stepped, so the pose already shows the states that this
    // frame's events and transitions entered.
    sample();
}

// One step of a layer: move the time, fire the events passed on the way, run down the lock, then
// take at most one transition. The transition comes last so that it sees parameters which the
// events have just set.
void Animator::stepLayer(size_t l, float dt) {
    State& st = *state_;
    const ControllerAsset& asset = *st.asset;
    const ControllerAsset::Layer& layer = asset.layers[l];
    const int current = st.layers[l].state;
    const auto& s = layer.states[static_cast<size_t>(current)];
    const double from = st.layers[l].time;
    // The parameter scales the state's own speed: a speed of 2 with a parameter of 0.5 gives a
    // rate of 1.
    const double rate =
        static_cast<double>(s.speed) *
        (s.speedParameter >= 0 ? st.values[static_cast<size_t>(s.speedParameter)].f : 1.0f);
    // A state never runs into time it cannot count (an absurd speed holds it instead).
    const double moved =
        s.timeParameter >= 0
            ? std::clamp(static_cast<double>(st.values[static_cast<size_t>(s.timeParameter)].f),
                         0.0, 1.0) *
                  s.duration
            : from + static_cast<double>(dt) * rate;
    // Time stops at 0 when it runs backwards: from 0.1 s, a move of -0.3 s ends at 0. A result
    // that is infinite, not a number or above the ceiling keeps the old time.
    const double to =
        std::isfinite(moved) && moved <= kMaxStateSeconds ? std::max(0.0, moved) : from;
    // Which way the state runs this step: exit times are reached forwards from below,
    // backwards from above, and not at all while it is held.
    const int direction =
        s.timeParameter >= 0 ? (to > from) - (to < from) : (rate > 0) - (rate < 0);
    // Both are copied before events fire, since a receiver that calls play() rewrites them in the
    // layer.
    const bool fresh = st.layers[l].fresh;
    const uint32_t epoch = st.layers[l].epoch;
    // Stored before the events, so that a receiver reading normalizedTime gets the new time, and a
    // start time set by its play() is not overwritten afterwards.
    st.layers[l].time = to;
    // When the layer was re-entered, the rest of the step is dropped. The new state keeps its
    // fresh flag and has its transitions tested from the next step on.
    if (!fireEvents(l, from, to, fresh, epoch)) return;

    State::Layer& run = st.layers[l];
    run.fresh = false;
    if (run.lock > 0) {
        // Runs down whichever way time moves. With a lock of 0.03 and steps of 0.02, the first
        // step leaves 0.01 and returns; the second goes below zero, and transitions are tested in
        // that same step.
        run.lock -= std::fabs(dt);
        if (run.lock > 0) return;
        run.lock = 0;
    }
    const double prevN = normalizedOf(s, from);
    const double curN = normalizedOf(s, to);
    const auto compareBy = [](ControllerAsset::Op op, auto a, auto b) {
        using Op = ControllerAsset::Op;
        switch (op) {
            case Op::Greater:
                return a > b;
            case Op::Less:
                return a < b;
            case Op::NotEquals:
                return a != b;
            default:
                return a == b;
        }
    };
    // A trigger condition only asks whether the trigger is set; its operator and value are
    // ignored. For a bool, an operator other than Equals means not equal.
    const auto holds = [&](const ControllerAsset::Condition& c) {
        using Op = ControllerAsset::Op;
        const auto& v = st.values[static_cast<size_t>(c.parameter)];
        switch (asset.parameters[static_cast<size_t>(c.parameter)].type) {
            case Type::Bool:
                return c.op == Op::Equals ? v.b == c.value.b : v.b != c.value.b;
            case Type::Trigger:
                return v.b;
            case Type::Int:
                return compareBy(c.op, v.i, c.value.i);
            case Type::Float:
                return compareBy(c.op, v.f, c.value.f);
        }
        return false;
    };
    // All conditions must hold, and an empty list holds by itself. The exit time is tested only
    // after that, and a state without a duration ignores it.
    const auto ready = [&](const ControllerAsset::Transition& t) {
        for (const auto& c : t.conditions)
            if (!holds(c)) return false;
        if (!t.hasExitTime || s.duration <= 0) return true;
        if (direction == 0) return false;
        // Backwards the comparison turns round: with an exit time of 0.2 the transition is ready
        // once the state has run down to 0.2 or less.
        if (direction < 0 && !s.loop) return curN <= t.exitTime;
        // In a looping state an exit time of 1 or more counts loops: 1.5 is reached after one and
        // a half passes and stays reached from then on.
        if (!s.loop || t.exitTime >= 1) return curN >= t.exitTime;
        // Looping: met once per loop, when the time passes exitTime within that loop.
        const double point = std::floor(curN - t.exitTime) + t.exitTime;
        // With an exit time of 0.75, a step from 1.7 to 1.8 gives point 1.75, which lies after
        // 1.7, so it is met. The next step, from 1.8 to 1.9, gives 1.75 again and is not. A step
        // ending at 0.5 gives -0.25, before the first pass reached it. The fresh case lets an exit
        // time of 0 be met right at the start.
        return point >= 0 && (point > prevN || (fresh && point >= prevN));
    };
    const ControllerAsset::Transition* fire = nullptr;
    // These go before the state's own transitions, and in both lists the first one ready wins.
    // Without the target test, a condition that stays true would restart the current state again
    // and again.
    for (const auto& t : layer.anyState)
        if (!fire && (t.target != current || t.toSelf) && ready(t)) fire = &t;
    for (const auto& t : s.transitions)
        if (!fire && ready(t)) fire = &t;
    if (!fire) return;
    // Only the triggers of the transition taken are used up; others that are set stay set for
    // later steps.
    for (const auto& c : fire->conditions)
        if (asset.parameters[static_cast<size_t>(c.parameter)].type == Type::Trigger)
            st.values[static_cast<size_t>(c.parameter)].b = false;
    // The new state starts at the transition's offset; time that ran past the exit point is not
    // carried over. The transition's duration becomes the lock.
    enter(l, fire->target, fire->offset, fire->duration);
}

// Fires the events between two state times, in the direction of travel. The result is false as
// soon as a receiver has ended this run of the state, and the caller must then stop working on the
// layer.
bool Animator::fireEvents(size_t l, double from, double to, bool fresh, uint32_t epoch) {
    State& st = *state_;
    const auto& s = st.asset->layers[l].states[static_cast<size_t>(st.layers[l].state)];
    const ClipAsset* clip = s.clip.get();
    if (!clip || clip->events.empty()) return true;
    const auto& events = clip->events;
    const double d = s.duration;
    // With no length there is no time to pass, so the events all fire once on entry, whatever
    // their own times are.
    if (d <= 0) {
        if (fresh)
            for (const auto& e : events)
                if (!fireEvent(*clip, e, l, epoch)) return false;
        return true;
    }
    if (to >= from) {
        // Forward: events in (from, to], and at `from` itself when the state just began there.
        const auto passed = [&](double x) { return (x > from || (fresh && x >= from)) && x <= to; };
        if (!s.loop) {
            // The state time keeps growing after the end, so both ends are cut to the duration.
            // With a duration of 1, a step from 0.9 to 1.1 fires an event at 1; the next, from 1.1
            // to 1.3, becomes the empty range from 1 to 1 and does not repeat it.
            const double a = std::min(from, d), b = std::min(to, d);
            for (const auto& e : events)
                if ((e.time > a || (fresh && e.time >= a)) && e.time <= b)
                    if (!fireEvent(*clip, e, l, epoch)) return false;
            return true;
        }
        const double last = std::floor(to / d);
        // The limit is applied before the cast, because a very short duration can give a count
        // that does not fit an int.
        const int loops = static_cast<int>(std::min(last - std::floor(from / d), kMaxLoopsPerStep));
        // Goes from the oldest loop to the newest. With a duration of 1 and a step from 0.9 to
        // 2.1, last is 2 and loops is 2. An event at 0.5 is tried at 0.5, 1.5 and 2.5, and only
        // 1.5 lies in the range.
        for (int n = loops; n >= 0; --n)
            for (const auto& e : events)
                if (passed((last - n) * d + e.time))
                    if (!fireEvent(*clip, e, l, epoch)) return false;
        return true;
    }
    // Backward (negative speed): events in [to, from), latest first.
    const auto passedBack = [&](double x) { return x >= to && x < from; };
    if (!s.loop) {
        const double a = std::min(to, d), b = std::min(from, d);
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->time >= a && it->time < b)
                if (!fireEvent(*clip, *it, l, epoch)) return false;
        return true;
    }
    // The same count from the other end, newest loop first. With a duration of 1 and a step from
    // 2.1 down to 0.4, an event at 0.5 is tried at 2.5, 1.5 and 0.5 and fires for the last two.
    const double top = std::floor(from / d);
    const int loops = static_cast<int>(std::min(top - std::floor(to / d), kMaxLoopsPerStep));
    for (int n = 0; n <= loops; ++n)
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (passedBack((top - n) * d + it->time))
                if (!fireEvent(*clip, *it, l, epoch)) return false;
    return true;
}

// Calls the event's method on each component of this object that has it, then tells whether the
// layer is still in the same run of its state.
bool Animator::fireEvent(const ClipAsset& clip, const ClipAsset::Event& e, size_t l,
                         uint32_t epoch) {
    // Handles, because a receiver may add or destroy components (this one included).
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components())
        if (!c->destroyed()) receivers.emplace_back(c.get());
    bool received = false;
    for (const auto& r : receivers) {
        Component* c = r.get();
        const MethodInfo* m = c && c->typeInfo() ? c->typeInfo()->method(e.method) : nullptr;
        if (!m) continue;
        received = true;
        // The event belongs to a clip shared between animators, so its argument is copied before
        // the kind is set to the one this method takes.
        MethodArg arg = e.arg;
        arg.kind = m->arg;
        m->call(*c, arg);
    }
    if (!received)
        report(clip.file + "\n" + e.place + "\n" + gameObject().name(),
               world().content().path(clip.file) + ": " + e.place + ": no component on \"" +
                   gameObject().name() + "\" has a method \"" + e.method + "\"");
    const State& st = *state_;
    // Checked after the calls, since a receiver can change each of these. The layer count comes
    // before the index because a newly bound controller may have fewer layers.
    return !destroyed() && isActiveAndEnabled() && st.asset && l < st.layers.size() &&
           st.layers[l].epoch == epoch;
}

// Writes the current states onto the bound objects, layer by layer. Each layer mixes with what is
// there already, so order matters: if layer 0 writes 2 and layer 1 has 6 at weight 0.25, the
// result is 3.
void Animator::sample() {
    State& st = *state_;
    // Remembered because setActive below can run hooks that rebuild the bindings, and the loops
    // would then walk vectors that were replaced.
    const uint32_t generation = st.generation;
    for (size_t l = 0; l < st.layers.size(); ++l) {
        const State::Layer& run = st.layers[l];
        const int bc = st.stateClip[l][static_cast<size_t>(run.state)];
        const float w = l == 0 ? 1.0f : run.weight;
        if (bc < 0 || w <= 0) continue;
        const auto& s = st.asset->layers[l].states[static_cast<size_t>(run.state)];
        const float t = clipTimeOf(s, run.time);
        State::BoundClip& clip = st.clips[static_cast<size_t>(bc)];
        const auto& tracks = clip.clip->tracks;
        const auto value = [&](const Binding& b, size_t ch) {
            return tracks[static_cast<size_t>(b.tracks[ch])].evaluate(t);
        };
        for (size_t bi = 0; bi < clip.bindings.size(); ++bi) {
            Binding& b = clip.bindings[bi];
            switch (b.target) {
                case Target::LocalPosition:
                case Target::LocalScale: {
                    GameObject* o = b.object.get();
                    if (!o) break;
                    Transform& tr = o->transform();
                    const bool pos = b.target == Target::LocalPosition;
                    // Starts from the present value, so that axes without a track are written back
                    // unchanged.
                    Vec3 v = pos ? tr.localPosition() : tr.localScale();
                    for (size_t c = 0; c < 3; ++c)
                        if (b.tracks[c] >= 0)
                            v[static_cast<int>(c)] = mix(v[static_cast<int>(c)], value(b, c), w);
                    if (pos)
                        tr.setLocalPosition(v);
                    else
                        tr.setLocalScale(v);
                    break;
                }
                case Target::LocalRotation: {
                    GameObject* o = b.object.get();
                    if (!o) break;
                    Transform& tr = o->transform();
                    const Quat now = tr.localRotation();
                    Vec3 e =
                        b.hasLast && now == b.lastRotation ? b.lastEuler : tr.localEulerAngles();
                    // Angles are set in full here and the weight is applied to the whole rotation
                    // afterwards. Mixing them singly goes wrong across the wrap: in degrees, 350
                    // and 10 at half weight would give 180.
                    for (size_t c = 0; c < 3; ++c)
                        if (b.tracks[c] >= 0) e[static_cast<int>(c)] = value(b, c);
                    Quat q = fromEuler(e);
                    if (w < 1) {
                        q = slerp(now, q, w);
                        // The angles kept for the next frame must describe the rotation that is
                        // written, not the clip's own one.
                        e = toEuler(q);
                    }
                    tr.setLocalRotation(q);
                    b.lastEuler = e;
                    // Read back instead of storing q, so that the comparison on the next pass is
                    // between two values the transform itself returned.
                    b.lastRotation = tr.localRotation();
                    b.hasLast = true;
                    break;
                }
                case Target::Active: {
                    GameObject* o = b.object.get();
                    // An active flag has no in-between, so a layer takes part only from half
                    // weight on and then decides alone.
                    if (!o || w < 0.5f) break;
                    const bool on = value(b, 0) > 0.5f;
                    if (o->activeSelf() == on) break;
                    o->setActive(on);
                    // Enable and disable hooks ran: this animator or its bindings may be gone.
                    if (destroyed() || !isActiveAndEnabled() || state_->generation != generation)
                        return;
                    break;
                }
                case Target::Field: {
                    Component* c = b.component.get();
                    if (!c || c->destroyed()) break;
                    void* owner = c;
                    if (b.vector) {
                        Vec4 v = b.field->getVector(owner);
                        for (int k = 0; k < 4; ++k)
                            if (b.tracks[static_cast<size_t>(k)] >= 0)
                                v[k] = mix(v[k], value(b, static_cast<size_t>(k)), w);
                        b.field->setVector(owner, v);
                    } else if (b.color) {
                        Color col = b.field->getColor(owner);
                        // Pointers in channel order, so that track index 0 to 3 reaches r, g, b
                        // and a in one loop.
                        float* ch[4] = {&col.r, &col.g, &col.b, &col.a};
                        for (size_t k = 0; k < 4; ++k)
                            if (b.tracks[k] >= 0) *ch[k] = mix(*ch[k], value(b, k), w);
                        b.field->setColor(owner, col);
                    } else if (b.discrete) {
                        // Discrete values are not mixed: below half weight the field keeps what it
                        // has, from there on it takes the clip's value whole.
                        if (w >= 0.5f) b.field->setNumber(owner, value(b, 0));
                    } else {
                        b.field->setNumber(owner, mix(b.field->getNumber(owner), value(b, 0), w));
                    }
                    break;
                }
            }
        }
    }
}

// --- lifecycle ----------------------------------------------------------------------------

void Animator::onCreate() {
    // Binding at creation brings a refused file or a missing object into the log now, not at the
    // first use.
    bound();
}

void Animator::onEnable() {
    // Covers a controller path that changed while the component was disabled.
    bound();
    world().system<AnimationSystem>().add(*this);
    state_->registered = true;
}

void Animator::onDisable() {
    if (state_->registered)
        if (auto* sys = world().findSystem<AnimationSystem>()) sys->remove(*this);
    state_->registered = false;
    // The reset happens on disabling, not on the next enabling, so a disabled animator already
    // answers with initial parameters and default states. It also counts up the epochs, which
    // stops an event loop of this animator that is still running.
    if (!keepStateOnDisable) resetRuntime();
}

}  // namespace sl
