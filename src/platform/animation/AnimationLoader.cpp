// Reading of animation controller and clip files: JSON through the content cache
// (nlohmann-json), types, fields and methods checked against the reflection registry.
#include "platform/animation/AnimationLoader.h"

#include <cmath>
#include <initializer_list>
#include <set>

#include "platform/Content.h"
#include "platform/World.h"

namespace sl {

namespace {

using Param = ControllerAsset::ParameterType;

void requireObject(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object, got " + j.dump());
}

// Refuses keys outside `allowed` so that a misspelt key is not silently ignored.
void checkKeys(const Json& j, std::initializer_list<std::string_view> allowed, LoadContext& ctx) {
    requireObject(j, ctx);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed)
            known = known || it.key() == a;
        if (!known) {
            PathScope s(ctx, it.key());
            std::string list;
            for (std::string_view a : allowed)
                list += (list.empty() ? "" : ", ") + std::string(a);
            ctx.fail("unknown key (expected " + list + ")");
        }
    }
}

const Json* member(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string readString(const Json& j, const char* key, LoadContext& ctx, bool required,
                       std::string fallback = {}) {
    const Json* v = member(j, key);
    if (!v) {
        if (required) ctx.fail(std::string("missing \"") + key + "\"");
        return fallback;
    }
    PathScope s(ctx, key);
    if (!v->is_string()) ctx.fail("expected a text, got " + v->dump());
    return v->get<std::string>();
}

float readFloat(const Json& j, const char* key, LoadContext& ctx, float fallback,
                bool required = false) {
    const Json* v = member(j, key);
    if (!v) {
        if (required) ctx.fail(std::string("missing \"") + key + "\"");
        return fallback;
    }
    PathScope s(ctx, key);
    if (!v->is_number()) ctx.fail("expected a number, got " + v->dump());
    const float f = v->get<float>();
    if (!std::isfinite(f)) ctx.fail("expected a finite number");
    return f;
}

bool readBool(const Json& j, const char* key, LoadContext& ctx, bool fallback) {
    const Json* v = member(j, key);
    if (!v) return fallback;
    PathScope s(ctx, key);
    if (!v->is_boolean()) ctx.fail("expected true or false, got " + v->dump());
    return v->get<bool>();
}

const Json& readList(const Json& j, const char* key, LoadContext& ctx) {
    static const Json empty = Json::array();
    const Json* v = member(j, key);
    if (!v) return empty;
    PathScope s(ctx, key);
    if (!v->is_array()) ctx.fail("expected a list, got " + v->dump());
    return *v;
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Throws through the context when the file is missing or not JSON.
const Json& readFile(World& world, const std::string& path, LoadContext& ctx, std::string& error) {
    if (!AnimationLoader::isContentPath(path)) {
        error = inQuotes(path) + ": not a path inside the content folder";
        throw LoadError("", "");
    }
    const Json* j = world.content().json(path, error);
    if (!j) throw LoadError("", "");
    requireObject(*j, ctx);
    return *j;
}

// --- clips --------------------------------------------------------------------------------

void makeLinear(Curve& c) {
    auto& k = c.keys;
    for (size_t i = 0; i < k.size(); ++i) {
        const auto slope = [&](size_t a, size_t b) {
            const float dt = k[b].time - k[a].time;
            return dt > 0 ? (k[b].value - k[a].value) / dt : 0.0f;
        };
        const float in = i > 0 ? slope(i - 1, i) : (k.size() > 1 ? slope(0, 1) : 0.0f);
        const float out = i + 1 < k.size() ? slope(i, i + 1) : in;
        k[i].inTangent = in;
        k[i].outTangent = out;
    }
}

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

void readProperty(ClipAsset::Track& t, const std::string& property, LoadContext& ctx) {
    PathScope s(ctx, "property");
    if (property == "active") {
        t.target = ClipAsset::Target::Active;
        t.discrete = true;
        return;
    }
    const size_t dot = property.find('.');
    const std::string head = property.substr(0, dot);
    const int axis = dot == std::string::npos ? -1 : axisChannel(property.substr(dot + 1));
    if (head == "localPosition")
        t.target = ClipAsset::Target::LocalPosition;
    else if (head == "localRotation")
        t.target = ClipAsset::Target::LocalRotation;
    else if (head == "localScale")
        t.target = ClipAsset::Target::LocalScale;
    else
        ctx.fail("unknown property " + inQuotes(property) +
                 " (localPosition.x|y|z, localRotation.x|y|z, localScale.x|y|z or active)");
    if (axis < 0)
        ctx.fail("unknown property " + inQuotes(property) + " (name an axis: .x, .y, .z)");
    t.channel = axis;
}

void readField(ClipAsset::Track& t, const std::string& type, const std::string& field,
               LoadContext& ctx) {
    const Registry& r = ctx.registry();
    const TypeInfo* info = nullptr;
    {
        PathScope s(ctx, "component");
        info = r.find(type);
        if (!info || !info->isComponent) ctx.fail("unknown component type " + inQuotes(type));
    }
    PathScope s(ctx, "field");
    t.target = ClipAsset::Target::Field;
    t.component = info;
    if (const FieldInfo* f = info->field(field)) {
        if (f->kind == FieldKind::Color)
            ctx.fail("a colour field is animated by channel: " + field + ".r, .g, .b or .a");
        if (f->setVector)
            ctx.fail("a vector field is animated by channel: " + field + ".x, .y, ...");
        if (!f->setNumber)
            ctx.fail("field " + inQuotes(field) + " of " + type +
                     " cannot be animated (float, int, bool, enum or colour fields only)");
        t.field = f;
        t.discrete = f->kind != FieldKind::Float;
        return;
    }
    const size_t dot = field.rfind('.');
    const FieldInfo* f = dot == std::string::npos ? nullptr : info->field(field.substr(0, dot));
    if (!f) ctx.fail("unknown field " + inQuotes(field) + " of " + type);
    const std::string part = field.substr(dot + 1);
    if (f->setVector) {
        const int channel = part == "w" ? 3 : axisChannel(part);
        if (channel < 0 || channel >= f->vectorSize)
            ctx.fail("unknown field " + inQuotes(field) + " of " + type + " (" +
                     field.substr(0, dot) + " has " +
                     std::string(".x .y .z .w").substr(0, 3 * f->vectorSize - 1) + ")");
        t.field = f;
        t.vector = true;
        t.channel = channel;
        return;
    }
    const int channel = colorChannel(part);
    if (!f->setColor || channel < 0)
        ctx.fail("unknown field " + inQuotes(field) + " of " + type + " (channels .r .g .b .a" +
                 " exist on colour fields, .x .y .z .w on vector fields)");
    t.field = f;
    t.color = true;
    t.channel = channel;
}

void checkPath(const std::string& path, LoadContext& ctx) {
    if (path.empty()) return;
    PathScope s(ctx, "path");
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        if (part.empty()) ctx.fail("empty name in path " + inQuotes(path));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
}

ClipAsset::Track readTrack(const Json& j, LoadContext& ctx) {
    checkKeys(j, {"path", "property", "component", "field", "curve", "interpolation"}, ctx);
    ClipAsset::Track t;
    t.place = ctx.path();
    t.path = readString(j, "path", ctx, false);
    checkPath(t.path, ctx);
    const bool hasProperty = member(j, "property") != nullptr;
    const bool hasComponent = member(j, "component") || member(j, "field");
    if (hasProperty == hasComponent)
        ctx.fail("a track has either \"property\" or \"component\" with \"field\"");
    if (hasProperty)
        readProperty(t, readString(j, "property", ctx, true), ctx);
    else
        readField(t, readString(j, "component", ctx, true), readString(j, "field", ctx, true), ctx);
    const Json* curve = member(j, "curve");
    if (!curve) ctx.fail("missing \"curve\"");
    {
        PathScope s(ctx, "curve");
        FieldCodec<Curve>::load(t.curve, *curve, ctx);
        if (t.curve.keys.empty()) ctx.fail("a curve needs at least one key");
    }
    const std::string interp =
        readString(j, "interpolation", ctx, false, t.discrete ? "constant" : "smooth");
    if (interp == "smooth")
        t.interpolation = ClipAsset::Interpolation::Smooth;
    else if (interp == "linear")
        t.interpolation = ClipAsset::Interpolation::Linear;
    else if (interp == "constant")
        t.interpolation = ClipAsset::Interpolation::Constant;
    else {
        PathScope s(ctx, "interpolation");
        ctx.fail("unknown interpolation " + inQuotes(interp) + " (smooth, linear or constant)");
    }
    if (t.interpolation == ClipAsset::Interpolation::Linear) makeLinear(t.curve);
    return t;
}

ClipAsset::Event readEvent(const Json& j, float duration, LoadContext& ctx) {
    checkKeys(j, {"time", "method", "int", "bool", "float", "string"}, ctx);
    ClipAsset::Event e;
    e.place = ctx.path();
    e.time = readFloat(j, "time", ctx, 0, true);
    if (e.time < 0 || e.time > duration) {
        PathScope s(ctx, "time");
        ctx.fail("event time outside the clip (0.." + std::to_string(duration) + ")");
    }
    e.method = readString(j, "method", ctx, true);
    bool known = false;
    for (const TypeInfo& t : ctx.registry().types())
        known = known || (t.isComponent && t.method(e.method));
    if (!known) {
        PathScope s(ctx, "method");
        ctx.fail("no component type has a method " + inQuotes(e.method));
    }
    if (const Json* v = member(j, "int")) {
        PathScope s(ctx, "int");
        if (!v->is_number_integer()) ctx.fail("expected a whole number, got " + v->dump());
        e.arg.i = v->get<int>();
    }
    if (member(j, "bool")) e.arg.i = readBool(j, "bool", ctx, false) ? 1 : 0;
    e.arg.f = readFloat(j, "float", ctx, 0);
    e.arg.s = readString(j, "string", ctx, false);
    return e;
}

std::shared_ptr<ClipAsset> readClip(const Json& j, const std::string& path, LoadContext& ctx) {
    checkKeys(j, {"duration", "loop", "tracks", "events"}, ctx);
    auto clip = std::make_shared<ClipAsset>();
    clip->file = path;
    clip->duration = readFloat(j, "duration", ctx, 0, true);
    if (clip->duration < 0) {
        PathScope s(ctx, "duration");
        ctx.fail("a duration is not negative");
    }
    clip->loop = readBool(j, "loop", ctx, false);
    const Json& tracks = readList(j, "tracks", ctx);
    {
        PathScope s(ctx, "tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            PathScope si(ctx, i);
            clip->tracks.push_back(readTrack(tracks[i], ctx));
        }
    }
    const Json& events = readList(j, "events", ctx);
    {
        PathScope s(ctx, "events");
        for (size_t i = 0; i < events.size(); ++i) {
            PathScope si(ctx, i);
            clip->events.push_back(readEvent(events[i], clip->duration, ctx));
        }
    }
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const ClipAsset::Event& a, const ClipAsset::Event& b) { return a.time < b.time; });
    return clip;
}

// --- controllers --------------------------------------------------------------------------

void readParameters(const Json& j, ControllerAsset& c, LoadContext& ctx) {
    const Json& list = readList(j, "parameters", ctx);
    PathScope s(ctx, "parameters");
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope si(ctx, i);
        const Json& pj = list[i];
        checkKeys(pj, {"name", "type", "default"}, ctx);
        ControllerAsset::Parameter p;
        p.name = readString(pj, "name", ctx, true);
        if (p.name.empty()) ctx.fail("a parameter needs a name");
        if (c.parameterIndex.count(p.name)) ctx.fail("second parameter named " + inQuotes(p.name));
        const std::string type = readString(pj, "type", ctx, true);
        if (type == "bool")
            p.type = Param::Bool;
        else if (type == "int")
            p.type = Param::Int;
        else if (type == "float")
            p.type = Param::Float;
        else if (type == "trigger")
            p.type = Param::Trigger;
        else {
            PathScope st(ctx, "type");
            ctx.fail("unknown parameter type " + inQuotes(type) + " (bool, int, float, trigger)");
        }
        if (const Json* def = member(pj, "default")) {
            PathScope sd(ctx, "default");
            switch (p.type) {
                case Param::Bool:
                    if (!def->is_boolean()) ctx.fail("expected true or false, got " + def->dump());
                    p.initial.b = def->get<bool>();
                    break;
                case Param::Int:
                    if (!def->is_number_integer())
                        ctx.fail("expected a whole number, got " + def->dump());
                    p.initial.i = def->get<int>();
                    break;
                case Param::Float:
                    if (!def->is_number()) ctx.fail("expected a number, got " + def->dump());
                    p.initial.f = def->get<float>();
                    break;
                case Param::Trigger:
                    ctx.fail("a trigger has no default (it starts unset)");
            }
        }
        c.parameterIndex[p.name] = static_cast<int>(c.parameters.size());
        c.parameters.push_back(std::move(p));
    }
}

ControllerAsset::Condition readCondition(const Json& j, const ControllerAsset& c,
                                         LoadContext& ctx) {
    using Op = ControllerAsset::Op;
    checkKeys(j, {"parameter", "op", "value"}, ctx);
    ControllerAsset::Condition cond;
    const std::string name = readString(j, "parameter", ctx, true);
    cond.parameter = c.findParameter(name);
    if (cond.parameter < 0) {
        PathScope s(ctx, "parameter");
        ctx.fail("unknown parameter " + inQuotes(name));
    }
    const Param type = c.parameters[cond.parameter].type;
    const char* defaultOp = type == Param::Bool ? "equals" : type == Param::Trigger ? "set" : "";
    const std::string op = readString(j, "op", ctx, !*defaultOp, defaultOp);
    const Json* value = member(j, "value");
    {
        PathScope s(ctx, "op");
        if (op == "equals")
            cond.op = Op::Equals;
        else if (op == "notEquals")
            cond.op = Op::NotEquals;
        else if (op == "greater")
            cond.op = Op::Greater;
        else if (op == "less")
            cond.op = Op::Less;
        else if (op == "set")
            cond.op = Op::Set;
        else
            ctx.fail("unknown op " + inQuotes(op) + " (equals, notEquals, greater, less, set)");
        const bool ordered = cond.op == Op::Greater || cond.op == Op::Less;
        if ((type == Param::Trigger) != (cond.op == Op::Set) || (type == Param::Bool && ordered))
            ctx.fail("op " + inQuotes(op) + " does not apply to " + inQuotes(name));
    }
    PathScope s(ctx, "value");
    switch (type) {
        case Param::Bool:
            if (value && !value->is_boolean())
                ctx.fail("expected true or false, got " + value->dump());
            cond.value.b = !value || value->get<bool>();
            break;
        case Param::Int:
            if (!value || !value->is_number_integer()) ctx.fail("expected a whole number");
            cond.value.i = value->get<int>();
            break;
        case Param::Float:
            if (!value || !value->is_number()) ctx.fail("expected a number");
            cond.value.f = value->get<float>();
            break;
        case Param::Trigger:
            if (value) ctx.fail("a trigger condition has no value");
            break;
    }
    return cond;
}

// A state's "speedParameter" or "timeParameter": the index of a float parameter, or -1.
int readFloatParameter(const Json& j, const char* key, const ControllerAsset& c, LoadContext& ctx) {
    const std::string name = readString(j, key, ctx, false);
    if (name.empty()) return -1;
    PathScope s(ctx, key);
    const int index = c.findParameter(name);
    if (index < 0) ctx.fail("unknown parameter " + inQuotes(name));
    if (c.parameters[static_cast<size_t>(index)].type != Param::Float)
        ctx.fail(inQuotes(name) + " is not a float parameter");
    return index;
}

ControllerAsset::Transition readTransition(const Json& j, const ControllerAsset& c,
                                           const ControllerAsset::Layer& layer, LoadContext& ctx) {
    checkKeys(j, {"to", "conditions", "exitTime", "duration", "offset", "toSelf"}, ctx);
    ControllerAsset::Transition t;
    t.place = ctx.path();
    const std::string to = readString(j, "to", ctx, true);
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == to) t.target = static_cast<int>(i);
    if (t.target < 0) {
        PathScope s(ctx, "to");
        ctx.fail("unknown state " + inQuotes(to) + " in layer " + inQuotes(layer.name));
    }
    const Json& conds = readList(j, "conditions", ctx);
    {
        PathScope s(ctx, "conditions");
        for (size_t i = 0; i < conds.size(); ++i) {
            PathScope si(ctx, i);
            t.conditions.push_back(readCondition(conds[i], c, ctx));
        }
    }
    t.hasExitTime = member(j, "exitTime") != nullptr;
    t.exitTime = readFloat(j, "exitTime", ctx, 0);
    t.duration = readFloat(j, "duration", ctx, 0);
    t.offset = readFloat(j, "offset", ctx, 0);
    t.toSelf = readBool(j, "toSelf", ctx, false);
    if (t.exitTime < 0 || t.duration < 0 || t.offset < 0)
        ctx.fail("exitTime, duration and offset are not negative");
    if (!t.hasExitTime && t.conditions.empty())
        ctx.fail("a transition needs a condition or an exit time");
    return t;
}

void readLayer(const Json& j, size_t index, ControllerAsset& c,
               const AnimationLoader::ClipSource& clips, LoadContext& ctx) {
    checkKeys(j, {"name", "weight", "defaultState", "states", "anyState"}, ctx);
    ControllerAsset::Layer layer;
    layer.name = readString(j, "name", ctx, false, "Layer " + std::to_string(index));
    layer.weight = readFloat(j, "weight", ctx, 1);
    const Json& states = readList(j, "states", ctx);
    if (states.empty()) ctx.fail("a layer needs at least one state");
    // States first, so that transitions may name states further down.
    {
        PathScope s(ctx, "states");
        for (size_t i = 0; i < states.size(); ++i) {
            PathScope si(ctx, i);
            const Json& sj = states[i];
            checkKeys(sj,
                      {"name", "clip", "speed", "speedParameter", "timeParameter", "loop",
                       "duration", "transitions"},
                      ctx);
            ControllerAsset::State st;
            st.name = readString(sj, "name", ctx, true);
            if (st.name.empty()) ctx.fail("a state needs a name");
            for (const auto& other : layer.states)
                if (other.name == st.name) ctx.fail("second state named " + inQuotes(st.name));
            const std::string clip = readString(sj, "clip", ctx, false);
            if (!clip.empty()) {
                PathScope sc(ctx, "clip");
                if (member(sj, "duration")) ctx.fail("a state with a clip takes its duration");
                std::string error;
                st.clip = clips(clip, error);
                if (!st.clip) ctx.fail(error);
                st.duration = st.clip->duration;
            } else {
                st.duration = readFloat(sj, "duration", ctx, 1);
                if (st.duration < 0) ctx.fail("a duration is not negative");
            }
            st.speed = readFloat(sj, "speed", ctx, 1);
            st.speedParameter = readFloatParameter(sj, "speedParameter", c, ctx);
            st.timeParameter = readFloatParameter(sj, "timeParameter", c, ctx);
            st.loop = readBool(sj, "loop", ctx, st.clip && st.clip->loop);
            layer.states.push_back(std::move(st));
        }
    }
    const std::string def = readString(j, "defaultState", ctx, false, layer.states[0].name);
    layer.defaultState = -1;
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == def) layer.defaultState = static_cast<int>(i);
    if (layer.defaultState < 0) {
        PathScope s(ctx, "defaultState");
        ctx.fail("unknown state " + inQuotes(def) + " in layer " + inQuotes(layer.name));
    }
    {
        PathScope s(ctx, "states");
        for (size_t i = 0; i < states.size(); ++i) {
            PathScope si(ctx, i);
            const Json& list = readList(states[i], "transitions", ctx);
            PathScope st(ctx, "transitions");
            for (size_t k = 0; k < list.size(); ++k) {
                PathScope sk(ctx, k);
                layer.states[i].transitions.push_back(readTransition(list[k], c, layer, ctx));
            }
        }
    }
    const Json& any = readList(j, "anyState", ctx);
    PathScope sa(ctx, "anyState");
    for (size_t k = 0; k < any.size(); ++k) {
        PathScope sk(ctx, k);
        layer.anyState.push_back(readTransition(any[k], c, layer, ctx));
    }
    c.layers.push_back(std::move(layer));
}

std::shared_ptr<ControllerAsset> readController(const Json& j, const std::string& path,
                                                const AnimationLoader::ClipSource& clips,
                                                LoadContext& ctx) {
    checkKeys(j, {"parameters", "layers"}, ctx);
    auto c = std::make_shared<ControllerAsset>();
    c->file = path;
    readParameters(j, *c, ctx);
    const Json& layers = readList(j, "layers", ctx);
    if (layers.empty()) ctx.fail("a controller needs at least one layer");
    PathScope s(ctx, "layers");
    for (size_t i = 0; i < layers.size(); ++i) {
        PathScope si(ctx, i);
        readLayer(layers[i], i, *c, clips, ctx);
    }
    return c;
}

}  // namespace

std::shared_ptr<const ControllerAsset> AnimationLoader::loadController(World& world,
                                                                       const std::string& path,
                                                                       const ClipSource& clips,
                                                                       std::string& error) {
    LoadContext ctx(world.registry(), world.layers());
    try {
        const Json& j = readFile(world, path, ctx, error);
        return readController(j, path, clips, ctx);
    } catch (const LoadError& e) {
        if (error.empty()) error = world.content().path(path) + ": " + e.path + ": " + e.reason;
        return nullptr;
    }
}

std::shared_ptr<const ClipAsset> AnimationLoader::loadClip(World& world, const std::string& path,
                                                           std::string& error) {
    LoadContext ctx(world.registry(), world.layers());
    try {
        const Json& j = readFile(world, path, ctx, error);
        return readClip(j, path, ctx);
    } catch (const LoadError& e) {
        if (error.empty()) error = world.content().path(path) + ": " + e.path + ": " + e.reason;
        return nullptr;
    }
}

bool AnimationLoader::isContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace sl
