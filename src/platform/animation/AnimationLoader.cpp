// Reading of animation controller and clip files: JSON through the content cache
// (nlohmann-json), types, fields and methods checked against the reflection registry.
#include "platform/animation/AnimationLoader.h"

#include <algorithm>

#include "platform/Content.h"
#include "platform/World.h"

namespace sl {

namespace {

using Param = ControllerAsset::ParameterType;

// Passes the text through a Json string, so that names in error messages take the same form as the
// raw values given to excerpt directly.
std::string inQuotes(std::string_view s) {
    return excerpt(Json(std::string(s)));
}

// --- clips --------------------------------------------------------------------------------

void makeLinear(Curve& c) {
    auto& k = c.keys;
    for (size_t i = 0; i < k.size(); ++i) {
        const auto slope = [&](size_t a, size_t b) {
            // Two keys at the same time, or out of order, yield slope 0 instead of a division by
            // zero or a reversed slope.
            const float dt = k[b].time - k[a].time;
            return dt > 0 ? (k[b].value - k[a].value) / dt : 0.0f;
        };
        // The first key has no segment before it and borrows the one after; a lone key has neither
        // and gets 0. The last key likewise reuses its in slope as its out slope.
        const float in = i > 0 ? slope(i - 1, i) : (k.size() > 1 ? slope(0, 1) : 0.0f);
        const float out = i + 1 < k.size() ? slope(i, i + 1) : in;
        k[i].inTangent = in;
        k[i].outTangent = out;
    }
}

// Matches one exact letter. Anything else, such as the "x.y" left over from a name with two dots,
// gives -1, which the callers turn into an error.
int axisChannel(std::string_view axis) {
    if (axis == "x") return 0;
    if (axis == "y") return 1;
    if (axis == "z") return 2;
    return -1;
}

int colorChannel(std::string_view c) {
    if (c == "r") return 0;
    if (c == "g") return 1;
    if (c == "b") return 2;
    if (c == "a") return 3;
    return -1;
}

// Splits the name at its first dot into a transform part and an axis: "localRotation.y" becomes
// target LocalRotation with channel 1. "active" has no channel and is handled before the split; it
// is marked discrete, which makes readTrack default it to constant steps.
bool readProperty(ClipAsset::Track& t, const std::string& property, LoadContext& ctx) {
    PathScope s(ctx, "property");
    if (property == "active") {
        t.target = ClipAsset::Target::Active;
        t.discrete = true;
        return true;
    }
    const size_t dot = property.find('.');
    const std::string head = property.substr(0, dot);
    // Without a dot the axis is -1, so a bare "localPosition" passes the name checks below and is
    // then refused for its missing axis.
    const int axis = dot == std::string::npos ? -1 : axisChannel(property.substr(dot + 1));
    if (head == "localPosition")
        t.target = ClipAsset::Target::LocalPosition;
    else if (head == "localRotation")
        t.target = ClipAsset::Target::LocalRotation;
    else if (head == "localScale")
        t.target = ClipAsset::Target::LocalScale;
    else
        return ctx.fail("unknown property " + inQuotes(property) +
                        " (localPosition.x|y|z, localRotation.x|y|z, localScale.x|y|z or active)");
    if (axis < 0)
        return ctx.fail("unknown property " + inQuotes(property) + " (name an axis: .x, .y, .z)");
    t.channel = axis;
    return true;
}

// Resolves the names against the registry once, at load, and stores the resulting pointers in the
// track; the registry entries must therefore outlive the clip. The full name is tried as a numeric
// field first, and only if no such field exists is the last dot taken as a channel separator.
bool readField(ClipAsset::Track& t, const std::string& type, const std::string& field,
               LoadContext& ctx) {
    const TypeInfo* info = ctx.registry().find(type);
    if (!info || !info->isComponent) {
        // This scope ends with the block, so a bad type is reported at "component" and the faults
        // further down at "field".
        PathScope s(ctx, "component");
        return ctx.fail("unknown component type " + inQuotes(type));
    }
    PathScope s(ctx, "field");
    t.target = ClipAsset::Target::Field;
    t.component = info;
    if (const FieldInfo* f = info->field(field)) {
        // Colour and vector fields are tested before the setNumber check so that naming one whole
        // gets a message showing how to write the channel, not the general refusal.
        if (f->kind == FieldKind::Color)
            return ctx.fail("a colour field is animated by channel: " + field + ".r, .g, .b or .a");
        if (f->setVector)
            return ctx.fail("a vector field is animated by channel: " + field + ".x, .y, ...");
        if (!f->setNumber)
            return ctx.fail("field " + inQuotes(field) + " of " + type +
                            " cannot be animated (float, int, bool, enum or colour fields only)");
        t.field = f;
        // Int, bool and enum fields have no values in between, so their tracks are discrete and
        // step by default; only floats are smooth.
        t.discrete = f->kind != FieldKind::Float;
        return true;
    }
    // "tint.r" is looked up as field "tint" with part "r". A name without a dot has nothing to
    // split and stops at the unknown field error, before the substr below could use an npos
    // position.
    const size_t dot = field.rfind('.');
    const FieldInfo* f = dot == std::string::npos ? nullptr : info->field(field.substr(0, dot));
    if (!f) return ctx.fail("unknown field " + inQuotes(field) + " of " + type);
    const std::string part = field.substr(dot + 1);
    if (f->setVector) {
        // axisChannel knows only x, y and z, so "w" is mapped here. The check against vectorSize
        // then refuses components the field lacks: ".z" is channel 2, which a field of size 2 does
        // not have.
        const int channel = part == "w" ? 3 : axisChannel(part);
        if (channel < 0 || channel >= f->vectorSize)
            return ctx.fail("unknown field " + inQuotes(field) + " of " + type + " (" +
                            field.substr(0, dot) + " has " +
                            std::string(".x .y .z .w").substr(0, 3 * f->vectorSize - 1) + ")");
        t.field = f;
        t.vector = true;
        t.channel = channel;
        return true;
    }
    const int channel = colorChannel(part);
    if (!f->setColor || channel < 0)
        return ctx.fail("unknown field " + inQuotes(field) + " of " + type +
                        " (channels .r .g .b .a exist on colour fields, .x .y .z .w on vector "
                        "fields)");
    t.field = f;
    t.color = true;
    t.channel = channel;
    return true;
}

// Accepts the empty path, which means the animated object itself, and otherwise requires a name
// between slashes. For "Body/Arm" the slash is at 4, the search restarts at 5, finds no further
// slash and succeeds. "/Arm" and "Body//Arm" fail because a slash sits at the start of a name,
// "Body/" because the restart lands on the end.
bool checkPath(const std::string& path, LoadContext& ctx) {
    if (path.empty()) return true;
    PathScope s(ctx, "path");
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        if (slash == start || start == path.size())
            return ctx.fail("empty name in path " + inQuotes(path));
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

bool readTrack(const Json& j, ClipAsset& clip, LoadContext& ctx) {
    const JsonObject o(ctx, j,
                       {"path", "property", "component", "field", "curve", "interpolation"});
    ClipAsset::Track t;
    // Taken while the context stands at the track itself, so the track keeps its place in the JSON
    // after loading has ended.
    t.place = ctx.path();
    if (!o || !o.optional("path", t.path) || !checkPath(t.path, ctx)) return false;
    const bool hasProperty = o.has("property");
    // The two sides are equal when both forms are present or when neither is, and both cases are
    // refused. A "component" without "field", or the reverse, passes here and fails at the
    // required reads below.
    if (hasProperty == (o.has("component") || o.has("field")))
        return ctx.fail("a track has either \"property\" or \"component\" with \"field\"");
    std::string property, component, field;
    if (hasProperty) {
        if (!o.required("property", property) || !readProperty(t, property, ctx)) return false;
    } else if (!o.required("component", component) || !o.required("field", field) ||
               !readField(t, component, field, ctx)) {
        return false;
    }
    const Json* curve = o.find("curve");
    if (!curve) return o.missing("curve");
    {
        PathScope s(ctx, "curve");
        if (!FieldCodec<Curve>::load(t.curve, *curve, ctx)) return false;
        // An empty list of keys is refused here, so every loaded track has at least one key.
        if (t.curve.keys.empty()) return ctx.fail("a curve needs at least one key");
    }
    using Interpolation = ClipAsset::Interpolation;
    // Depends on the discrete flag set by readProperty or readField, so the target must be
    // resolved first. A name in the file then replaces this default.
    t.interpolation = t.discrete ? Interpolation::Constant : Interpolation::Smooth;
    if (const Json* v = o.find("interpolation")) {
        PathScope s(ctx, "interpolation");
        if (!ctx.readName(*v,
                          {{"smooth", Interpolation::Smooth},
                           {"linear", Interpolation::Linear},
                           {"constant", Interpolation::Constant}},
                          t.interpolation, "interpolation"))
            return false;
    }
    // Has to wait until both the keys and the interpolation are known, and must come before the
    // track is moved into the clip.
    if (t.interpolation == ClipAsset::Interpolation::Linear) makeLinear(t.curve);
    clip.tracks.push_back(std::move(t));
    return true;
}

bool readEvent(const Json& j, ClipAsset& clip, LoadContext& ctx) {
    const JsonObject o(ctx, j, {"time", "method", "int", "bool", "float", "string"});
    ClipAsset::Event e;
    e.place = ctx.path();
    if (!o || !o.required("time", e.time)) return false;
    // Compares with the clip's duration, so readClip must have read "duration" before any event.
    // Both ends are allowed: in a clip of 1 second, events at 0 and at 1 are accepted.
    if (e.time < 0 || e.time > clip.duration) {
        PathScope s(ctx, "time");
        return ctx.fail("event time outside the clip (0.." + std::to_string(clip.duration) + ")");
    }
    if (!o.required("method", e.method)) return false;
    // One component type with the method is enough. Which object will receive the event is not
    // known at load, so this only catches names that no component could answer.
    bool known = false;
    for (const TypeInfo& t : ctx.registry().types())
        known = known || (t.isComponent && t.method(e.method));
    if (!known) {
        PathScope s(ctx, "method");
        return ctx.fail("no component type has a method " + inQuotes(e.method));
    }
    bool flag = false;
    if (!o.optional("int", e.arg.i) || !o.optional("bool", flag) || !o.optional("float", e.arg.f) ||
        !o.optional("string", e.arg.s))
        return false;
    // A bool argument travels in the integer slot as 0 or 1. The has test keeps an absent "bool"
    // from resetting a given "int" to 0; if both are present, the bool wins.
    if (o.has("bool")) e.arg.i = flag ? 1 : 0;
    clip.events.push_back(std::move(e));
    return true;
}

bool readClip(const Json& j, ClipAsset& clip, LoadContext& ctx) {
    const JsonObject o(ctx, j, {"duration", "loop", "tracks", "events"});
    // The order of this chain matters: the duration is read first because readEvent checks event
    // times against it. The first failure stops the chain.
    if (!o || !o.required("duration", clip.duration, 0.0) || !o.optional("loop", clip.loop) ||
        !o.each("tracks", [&](const Json& t) { return readTrack(t, clip, ctx); }) ||
        !o.each("events", [&](const Json& e) { return readEvent(e, clip, ctx); }))
        return false;
    // Events may be listed in any order in the file but are stored by rising time. The stable sort
    // keeps events of equal time in file order.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const ClipAsset::Event& a, const ClipAsset::Event& b) { return a.time < b.time; });
    return true;
}

// --- controllers --------------------------------------------------------------------------

bool readParameter(const Json& j, ControllerAsset& c, LoadContext& ctx) {
    const JsonObject o(ctx, j, {"name", "type", "default"});
    ControllerAsset::Parameter p;
    std::string type;
    if (!o || !o.required("name", p.name)) return false;
    if (p.name.empty()) return ctx.fail("a parameter needs a name");
    // Conditions and states refer to parameters by name, so a repeated name would make those
    // references ambiguous.
    if (c.parameterIndex.count(p.name))
        return ctx.fail("second parameter named " + inQuotes(p.name));
    if (!o.find("type")) return o.missing("type");
    {
        PathScope st(ctx, "type");
        if (!ctx.readName(*o.find("type"),
                          {{"bool", Param::Bool},
                           {"int", Param::Int},
                           {"float", Param::Float},
                           {"trigger", Param::Trigger}},
                          p.type, "parameter type"))
            return false;
    }
    // The type must already be known here, since it decides how the default is read. For a
    // trigger, the mere presence of "default" is a fault.
    if (const Json* def = o.find("default")) {
        PathScope sd(ctx, "default");
        const bool ok = p.type == Param::Bool    ? ctx.read(*def, p.initial.b)
                        : p.type == Param::Int   ? ctx.read(*def, p.initial.i)
                        : p.type == Param::Float ? ctx.read(*def, p.initial.f)
                                                 : ctx.fail(
                                                       "a trigger has no default (it starts "
                                                       "unset)");
        if (!ok) return false;
    }
    // The size before the push is the position the parameter is about to take. The index is stored
    // first because the move below may empty p.name.
    c.parameterIndex[p.name] = static_cast<int>(c.parameters.size());
    c.parameters.push_back(std::move(p));
    return true;
}

// Resolves the parameter name to an index, then lets that parameter's type decide which ops and
// values are legal. It relies on the complete parameter list being in place, which readController
// ensures. The condition is appended to the transition only when all parts were valid.
bool readCondition(const Json& j, const ControllerAsset& c, ControllerAsset::Transition& t,
                   LoadContext& ctx) {
    using Op = ControllerAsset::Op;
    const JsonObject o(ctx, j, {"parameter", "op", "value"});
    ControllerAsset::Condition cond;
    std::string name;
    if (!o || !o.required("parameter", name)) return false;
    cond.parameter = c.findParameter(name);
    if (cond.parameter < 0) {
        PathScope s(ctx, "parameter");
        return ctx.fail("unknown parameter " + inQuotes(name));
    }
    const Param type = c.parameters[static_cast<size_t>(cond.parameter)].type;
    const Json* op = o.find("op");
    // Int and float conditions must state their op. A bool falls back to Equals and a trigger to
    // Set, so {"parameter": "Unlock"} alone is a full condition for a trigger.
    if (!op && type != Param::Bool && type != Param::Trigger) return o.missing("op");
    cond.op = type == Param::Trigger ? Op::Set : Op::Equals;
    {
        PathScope s(ctx, "op");
        if (op && !ctx.readName(*op,
                                {{"equals", Op::Equals},
                                 {"notEquals", Op::NotEquals},
                                 {"greater", Op::Greater},
                                 {"less", Op::Less},
                                 {"set", Op::Set}},
                                cond.op, "op"))
            return false;
        const bool ordered = cond.op == Op::Greater || cond.op == Op::Less;
        // Set belongs to triggers and to nothing else: the inequality catches a trigger with
        // "equals" as well as an int with "set". Bools additionally refuse greater and less.
        if ((type == Param::Trigger) != (cond.op == Op::Set) || (type == Param::Bool && ordered))
            return ctx.fail("op " + (op ? excerpt(*op) : inQuotes("equals")) +
                            " does not apply to " + inQuotes(name));
    }
    const Json* value = o.find("value");
    PathScope s(ctx, "value");
    bool ok = true;
    switch (type) {
        case Param::Bool:
            // Set before the optional read, so {"parameter": "Walk"} on a bool means "Walk equals
            // true".
            cond.value.b = true;
            ok = !value || ctx.read(*value, cond.value.b);
            break;
        case Param::Int:
            ok = value ? ctx.read(*value, cond.value.i) : ctx.fail("expected a whole number");
            break;
        case Param::Float:
            ok = value ? ctx.read(*value, cond.value.f) : ctx.fail("expected a number");
            break;
        case Param::Trigger:
            ok = !value || ctx.fail("a trigger condition has no value");
            break;
    }
    if (ok) t.conditions.push_back(cond);
    return ok;
}

// A state's "speedParameter" or "timeParameter": the index of a float parameter, or -1.
bool readFloatParameter(const JsonObject& o, const char* key, const ControllerAsset& c, int& out,
                        LoadContext& ctx) {
    std::string name;
    if (!o.optional(key, name)) return false;
    // An absent key and an empty string both leave -1, meaning no parameter, and both count as
    // success.
    out = -1;
    if (name.empty()) return true;
    PathScope s(ctx, key);
    out = c.findParameter(name);
    if (out < 0) return ctx.fail("unknown parameter " + inQuotes(name));
    if (c.parameters[static_cast<size_t>(out)].type != Param::Float)
        return ctx.fail(inQuotes(name) + " is not a float parameter");
    return true;
}

// Looks up the target among the layer's states, so all of them must have been read already. The
// same code serves the transitions of a state and the layer's any-state list; `out` decides where
// the result goes.
bool readTransition(const Json& j, const ControllerAsset& c, const ControllerAsset::Layer& layer,
                    std::vector<ControllerAsset::Transition>& out, LoadContext& ctx) {
    const JsonObject o(ctx, j, {"to", "conditions", "exitTime", "duration", "offset", "toSelf"});
    ControllerAsset::Transition t;
    t.place = ctx.path();
    std::string to;
    if (!o || !o.required("to", to)) return false;
    // State names are unique within a layer, as readState refuses duplicates, so at most one index
    // matches and the loop needs no break.
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == to) t.target = static_cast<int>(i);
    if (t.target < 0) {
        PathScope s(ctx, "to");
        return ctx.fail("unknown state " + inQuotes(to) + " in layer " + inQuotes(layer.name));
    }
    if (!o.each("conditions", [&](const Json& k) { return readCondition(k, c, t, ctx); }) ||
        !o.optional("exitTime", t.exitTime, 0.0) || !o.optional("duration", t.duration, 0.0) ||
        !o.optional("offset", t.offset, 0.0) || !o.optional("toSelf", t.toSelf))
        return false;
    // Goes by the presence of the key, not its value, so an "exitTime" of 0 is still an exit time
    // and satisfies the rule below without any condition.
    t.hasExitTime = o.has("exitTime");
    if (!t.hasExitTime && t.conditions.empty())
        return ctx.fail("a transition needs a condition or an exit time");
    out.push_back(std::move(t));
    return true;
}

// Reads everything of a state except its transitions. That key is accepted here but left to the
// second pass in readLayer, when every target state exists.
bool readState(const Json& j, const ControllerAsset& c, ControllerAsset::Layer& layer,
               const AnimationLoader::ClipSource& clips, LoadContext& ctx) {
    const JsonObject o(ctx, j,
                       {"name", "clip", "speed", "speedParameter", "timeParameter", "loop",
                        "duration", "transitions"});
    ControllerAsset::State st;
    std::string clip;
    if (!o || !o.required("name", st.name) || !o.optional("clip", clip)) return false;
    if (st.name.empty()) return ctx.fail("a state needs a name");
    for (const auto& other : layer.states)
        if (other.name == st.name) return ctx.fail("second state named " + inQuotes(st.name));
    if (!clip.empty()) {
        PathScope sc(ctx, "clip");
        // The length comes from the clip alone; a second one in the state could contradict it, so
        // it is refused.
        if (o.has("duration")) return ctx.fail("a state with a clip takes its duration");
        ReadError error;
        // The clip source reports into its own error. Its message is wrapped in a fault of this
        // file, so the reader sees both the place in the controller that names the clip and what
        // went wrong with the clip.
        st.clip = clips(clip, error);
        if (!st.clip) return ctx.fail(error.message());
        st.duration = st.clip->duration;
    } else if (!o.optional("duration", st.duration, 0.0)) {
        return false;
    }
    // Sets the default before the optional read of "loop" below: the clip's own setting, or false
    // without a clip. Reading in the other order would discard the state's choice.
    st.loop = st.clip && st.clip->loop;
    if (!o.optional("speed", st.speed) ||
        !readFloatParameter(o, "speedParameter", c, st.speedParameter, ctx) ||
        !readFloatParameter(o, "timeParameter", c, st.timeParameter, ctx) ||
        !o.optional("loop", st.loop))
        return false;
    layer.states.push_back(std::move(st));
    return true;
}

// Goes over "states" twice: first to create the states, then to read their transitions, whose
// targets are stored as indices into the finished list. The layer joins the controller only after
// everything in it has been read.
bool readLayer(const Json& j, size_t index, ControllerAsset& c,
               const AnimationLoader::ClipSource& clips, LoadContext& ctx) {
    const JsonObject o(ctx, j, {"name", "weight", "defaultState", "states", "anyState"});
    ControllerAsset::Layer layer;
    layer.name = "Layer " + std::to_string(index);
    if (!o || !o.optional("name", layer.name) || !o.optional("weight", layer.weight)) return false;
    // States first, so that transitions may name states further down.
    if (!o.each(
            "states", [&](const Json& s) { return readState(s, c, layer, clips, ctx); },
            Need::Required))
        return false;
    if (layer.states.empty()) return ctx.fail("a layer needs at least one state");
    // The first state's name serves as the default, so the lookup below handles an absent
    // "defaultState" and a given one alike. This needs the list to be non-empty, as checked just
    // above.
    std::string def = layer.states[0].name;
    if (!o.optional("defaultState", def)) return false;
    layer.defaultState = -1;
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == def) layer.defaultState = static_cast<int>(i);
    if (layer.defaultState < 0) {
        PathScope s(ctx, "defaultState");
        return ctx.fail("unknown state " + inQuotes(def) + " in layer " + inQuotes(layer.name));
    }
    // Pairs the second pass with the first by position: readState adds exactly one state per
    // element or fails, so element n belongs to states[n].
    size_t state = 0;
    const bool ok = o.each("states", [&](const Json& s) {
        const JsonObject so(ctx, s);
        // The reference stays valid because no state is added during this pass; growing
        // layer.states here would leave it dangling.
        auto& transitions = layer.states[state++].transitions;
        return so.each("transitions", [&](const Json& t) {
            return readTransition(t, c, layer, transitions, ctx);
        });
    }) && o.each("anyState", [&](const Json& t) {
        return readTransition(t, c, layer, layer.anyState, ctx);
    });
    if (!ok) return false;
    c.layers.push_back(std::move(layer));
    return true;
}

bool readController(const Json& j, ControllerAsset& c, const AnimationLoader::ClipSource& clips,
                    LoadContext& ctx) {
    const JsonObject o(ctx, j, {"parameters", "layers"});
    // Parameters come before layers because states and conditions look them up by name while they
    // are read.
    if (!o || !o.each("parameters", [&](const Json& p) { return readParameter(p, c, ctx); }))
        return false;
    size_t index = 0;
    if (!o.each(
            "layers", [&](const Json& l) { return readLayer(l, index++, c, clips, ctx); },
            Need::Required))
        return false;
    // Need::Required covers a missing "layers" key, while this covers a list that is present but
    // empty.
    return !c.layers.empty() || ctx.fail("a controller needs at least one layer");
}

// Reads the file at `path` into a new asset with `read`; nullptr with the fault in `error`.
template <class Asset, class Read>
std::shared_ptr<const Asset> load(World& world, const std::string& path, ReadError& error,
                                  Read&& read) {
    // Checked before the content folder is touched, so a path pointing elsewhere is never opened.
    if (!isContentPath(path)) {
        error = {inQuotes(path), "", "not a path inside the content folder"};
        return nullptr;
    }
    const Json* j = world.content().json(path, error);
    if (!j) return nullptr;
    LoadContext ctx(world.registry(), world.layers(), world.content().path(path));
    auto asset = std::make_shared<Asset>();
    asset->file = path;
    // On failure the partly filled asset is released with its shared_ptr and the caller gets only
    // the error. On success it is returned as const, so holders of the shared asset cannot change
    // it through that pointer.
    if (read(*j, *asset, ctx)) return asset;
    ctx.report(error);
    return nullptr;
}

}  // namespace

std::shared_ptr<const ControllerAsset> AnimationLoader::loadController(World& world,
                                                                       const std::string& path,
                                                                       const ClipSource& clips,
                                                                       ReadError& error) {
    // The lambda carries the clip source, since load calls its reader with just the JSON, the
    // asset and the context. Capturing by reference is enough because load runs it before
    // returning.
    return load<ControllerAsset>(world, path, error,
                                 [&](const Json& j, ControllerAsset& c, LoadContext& ctx) {
                                     return readController(j, c, clips, ctx);
                                 });
}

std::shared_ptr<const ClipAsset> AnimationLoader::loadClip(World& world, const std::string& path,
                                                           ReadError& error) {
    return load<ClipAsset>(world, path, error, readClip);
}

}  // namespace sl
