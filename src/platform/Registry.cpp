// Reflection registry and the readers of the built-in field types.
#include "platform/Registry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/GameObject.h"

namespace sl {

// Walks from the type up through `base`, so a field registered on a derived type hides one of the
// same name in a base. The result points into that type's `fields` vector and holds until another
// field is registered there.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

// Same walk as for fields: the nearest type's method wins, and nullptr means neither the type nor
// its bases registered the name.
const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// Compares addresses, so both sides must be entries of the same registry. A type counts as being
// itself.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Gathers the chain from derived to base, then reads it backwards: for Lever over Waypoint the
// chain is {Lever, Waypoint} and Waypoint's fields come out first. A name registered on both
// appears twice, unlike in field().
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base)
        chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields)
            out.push_back(&f);
    return out;
}

bool EnumInfo::valueOf(std::string_view n, int& out) const {
    for (const auto& [name, v] : values)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

std::string EnumInfo::nameOf(int v) const {
    for (const auto& [name, value] : values)
        if (value == v) return name;
    // A value without a name of its own, such as a combination of flags, comes out as its digits.
    return std::to_string(v);
}

// With flags 1, 2 and 4, `all` becomes 7: 5 passes because 5 & ~7 is 0, while 8 keeps its bit and
// fails. A flag set also accepts 0, with or without an entry for it.
bool EnumInfo::holds(int v) const {
    int all = 0;
    for (const auto& [name, value] : values) {
        if (value == v) return true;
        all |= value;
    }
    return flags && (v & ~all) == 0;
}

bool EnumInfo::read(const Json& j, JsonReader& r, int& out) const {
    // Numbers are checked against the registered values before `out` is written; a fault leaves
    // `out` as it was.
    if (j.is_number_integer()) {
        int v = 0;
        if (!r.read(j, v)) return false;
        if (!holds(v)) return r.fail("unknown " + name + " " + excerpt(j));
        out = v;
        return true;
    }
    // Reads one name and merges its value into `bits`. Merging also serves the single name, since
    // `bits` starts at 0.
    const auto one = [&](const Json& v, int& bits) {
        if (!v.is_string()) return r.fail("expected a name of " + name + ", got " + excerpt(v));
        int value = 0;
        if (!valueOf(v.get_ref<const std::string&>(), value))
            return r.fail("unknown " + name + " " + excerpt(v));
        bits |= value;
        return true;
    };
    int bits = 0;
    // A list is taken for flag sets alone; for other enumerations it falls through to `one`, which
    // reports it as not being a name. An empty list gives 0.
    if (j.is_array() && flags) {
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope at(r, i);
            if (!one(j[i], bits)) return false;
        }
    } else if (!one(j, bits)) {
        return false;
    }
    out = bits;
    return true;
}

// The entry is placed in the deque first, as both maps keep its address. The key is read from
// `t.name` because `name` has been moved from. Registering a name or type again redirects its
// lookup to the newer entry, while the older one stays in types().
TypeInfo& Registry::add(std::string name, std::type_index type) {
    types_.emplace_back();
    TypeInfo& t = types_.back();
    t.name = std::move(name);
    t.type = type;
    byName_[t.name] = &t;
    byType_[type] = &t;
    return t;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact type; a derived type that was not registered does not fall back to its base.
const TypeInfo* Registry::find(const std::type_info& t) const {
    auto it = byType_.find(std::type_index(t));
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::findEnum(const std::type_info& t) const {
    auto it = enumByType_.find(std::type_index(t));
    return it == enumByType_.end() ? nullptr : it->second;
}

// Scans the list in order, so the earliest registration of a name is found.
const EnumInfo* Registry::findEnum(std::string_view name) const {
    for (const auto& e : enums_)
        if (e.name == name) return &e;
    return nullptr;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
    const TypeInfo* t = find(name);
    // `create` is empty for records and for components that are abstract or lack a default
    // constructor; these give nullptr just as an unknown name does.
    if (!t || !t->create) return nullptr;
    auto c = t->create();
    return c;
}

namespace detail {

bool loadEnumValue(const Registry& r, const std::type_info& t, const Json& j, LoadContext& ctx,
                   int& out) {
    // Looked up when content is read, so an enumeration may be registered after the types whose
    // fields use it.
    const EnumInfo* e = r.findEnum(t);
    if (!e) return ctx.fail("enumeration is not registered");
    return e->read(j, ctx, out);
}

const TypeInfo* recordType(const Registry& r, const std::type_info& t, LoadContext& ctx) {
    const TypeInfo* info = r.find(t);
    if (!info) ctx.fail(std::string("record type is not registered (") + t.name() + ")");
    return info;  // nullptr after the fault
}

// Goes by the keys in the file rather than the type's fields, so a field the file leaves out keeps
// the value already in the record. On a fault the fields read before it stay changed.
bool loadRecordFields(const TypeInfo& t, void* record, const Json& j, LoadContext& ctx) {
    if (!j.is_object())
        return ctx.fail("expected an object of " + t.name + " fields, got " + excerpt(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Entered before the lookup so that an unknown field is reported with its key in the path.
        PathScope s(ctx, it.key());
        const FieldInfo* f = t.field(it.key());
        if (!f) return ctx.fail("unknown field of " + t.name);
        if (!f->load(record, it.value(), ctx)) return false;
    }
    return true;
}

void visitRecordRefs(const Registry& r, const std::type_info& t, void* record,
                     const std::function<void(RefBase&)>& f) {
    const TypeInfo* info = r.find(t);
    if (!info) return;
    // Includes inherited fields; those of plain types have no `visitRefs` and are passed over.
    for (const FieldInfo* field : info->allFields())
        if (field->visitRefs) field->visitRefs(record, r, f);
}

// Chooses what a reference field points at once its object is known. `cast` returns null for
// components the field's type cannot hold; on failure `why` receives the reason and the result is
// nullptr.
Object* pickForReference(GameObject& target, const Json& written, std::string& why,
                         const std::type_info& wanted, bool wantGameObject, bool wantTransform,
                         const std::function<Object*(Component*)>& cast) {
    // An object has one transform and is itself the object, so "component" and "index" are not
    // looked at in these two cases.
    if (wantGameObject) return &target;
    if (wantTransform) return &target.transform();
    std::string typeName;
    size_t index = 0;
    if (written.is_object()) {
        if (written.contains("component")) {
            if (!written["component"].is_string()) {
                why = "\"component\" is a type name";
                return nullptr;
            }
            typeName = written["component"].get<std::string>();
        }
        if (written.contains("index")) {
            if (!written["index"].is_number_unsigned()) {
                why = "\"index\" is a whole number from 0";
                return nullptr;
            }
            index = written["index"].get<size_t>();
        }
    }
    // Counts just the components that pass both tests, so the index is relative to the matches.
    // With components Lever, Camera, Lever and {"component": "Lever", "index": 1}, the second
    // Lever is returned.
    size_t seen = 0;
    for (const auto& c : target.components()) {
        Object* hit = cast(c.get());
        if (!hit) continue;
        // The name must equal the component's own type name; naming a base does not select a
        // derived component.
        if (!typeName.empty() && c->typeName() != typeName) continue;
        if (seen++ == index) return hit;
    }
    why = "the object has no " +
          (typeName.empty() ? std::string("component of the field's type") : typeName) +
          (index ? " number " + std::to_string(index) : std::string());
    (void)wanted;
    return nullptr;
}

}  // namespace detail

bool FieldCodec<Quat>::load(Quat& v, const Json& j, LoadContext& ctx) {
    if (j.is_object()) {
        JsonObject q(ctx, j, {"x", "y", "z", "w"});
        float x = 0, y = 0, z = 0, w = 0;
        // Tested first, so no part is read when the value or its keys were already refused.
        if (!q || !q.required("x", x) || !q.required("y", y) || !q.required("z", z) ||
            !q.required("w", w))
            return false;
        const Quat raw(w, x, y, z);
        const float length = glm::length(raw);
        // Written as a negated comparison so that NaN fails too. The bound also keeps the division
        // below from blowing up: w = 2 with zeros elsewhere has length 2 and becomes the identity.
        if (!(length > 1e-6f) || !std::isfinite(length))
            return ctx.fail("a quaternion needs a length above zero");
        v = raw / length;
        return true;
    }
    Vec3 e;
    if (!ctx.read(j, e)) return false;
    v = fromEuler(e);
    return true;
}

bool FieldCodec<Color>::load(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        if (!parseHexColor(j.get<std::string>(), v))
            return ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + excerpt(j));
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        return ctx.fail("expected a colour, got " + excerpt(j));
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float f[4] = {0, 0, 0, 1};
    if (!ctx.readFloats(j, f, j.size())) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

bool FieldCodec<Curve>::load(Curve& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "linear") {
            v = Curve::linear();
        } else if (s == "easeInOut") {
            v = Curve::easeInOut();
        } else if (s.rfind("constant:", 0) == 0) {
            // Skips the nine characters of "constant:". The text belongs to the JSON string, held
            // by reference, so it outlives the parse.
            const char* text = s.c_str() + 9;
            char* end = nullptr;
            const float value = std::strtof(text, &end);
            // Refuses a missing number, trailing characters as in "constant:1x", and infinities or
            // NaN, which strtof accepts.
            if (end == text || *end != '\0' || !std::isfinite(value))
                return ctx.fail("bad constant curve " + excerpt(j));
            v = Curve::constant(value);
        } else {
            return ctx.fail("unknown curve " + excerpt(j) +
                            " (linear, easeInOut, constant:v or keys)");
        }
        return true;
    }
    if (!j.is_array()) return ctx.fail("expected a curve (a list of keys), got " + excerpt(j));
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope s(ctx, i);
        const Json& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            return ctx.fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        // A key of two numbers keeps both tangents at 0, which makes the curve flat there.
        float f[4] = {0, 0, 0, 0};
        if (!ctx.readFloats(k, f, k.size())) return false;
        keys.push_back({f[0], f[1], f[2], f[3]});
    }
    // Assigned after the whole list has been read, so a bad key leaves the old curve in place.
    v = Curve(std::move(keys));
    return true;
}

bool FieldCodec<Gradient>::load(Gradient& v, const Json& j, LoadContext& ctx) {
    JsonObject g(ctx, j, {"colors", "alphas"}, "unknown gradient part");
    if (!g) return false;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // Checks the shape of a key and reads its time. The path entry for index 0 ends with the
    // lambda, before the callers enter index 1 for the value.
    const auto key = [&](const Json& k, float& time) {
        if (!k.is_array() || k.size() != 2) return ctx.fail("a key is [time, value]");
        PathScope at(ctx, size_t{0});
        return ctx.read(k[0], time);
    };
    // The && stops at the first fault, so alphas are not read after a bad colour.
    const bool ok = g.each("colors", [&](const Json& k) {
        float time = 0;
        Color c;
        if (!key(k, time)) return false;
        PathScope at(ctx, size_t{1});
        if (!FieldCodec<Color>::load(c, k[1], ctx)) return false;
        colors.push_back({time, c});
        return true;
    }) && g.each("alphas", [&](const Json& k) {
        float time = 0, alpha = 0;
        if (!key(k, time)) return false;
        PathScope at(ctx, size_t{1});
        if (!ctx.read(k[1], alpha)) return false;
        alphas.push_back({time, alpha});
        return true;
    });
    if (!ok) return false;
    // Both lists are handed over together, after all keys were read.
    v.setKeys(std::move(colors), std::move(alphas));
    return true;
}

bool FieldCodec<LayerMask>::load(LayerMask& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Compared in 64 bits before narrowing; 4294967296 would otherwise turn into 0, an empty
        // mask.
        if (!j.is_number_unsigned() || j.get<unsigned long long>() > 0xffffffffull)
            return ctx.fail("expected layer bits from 0 to 4294967295, got " + excerpt(j));
        v.bits = static_cast<uint32_t>(j.get<unsigned long long>());
        return true;
    }
    if (!j.is_array()) return ctx.fail("expected a list of layer names, got " + excerpt(j));
    uint32_t bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope at(ctx, i);
        std::string name;
        if (!ctx.read(j[i], name)) return false;
        const int layer = ctx.layers().index(name);
        if (layer < 0) return ctx.fail("unknown layer " + excerpt(j[i]));
        // Layers 0 and 3 give 1 | 8 = 9, and an empty list gives 0. The shift needs a layer index
        // below 32.
        bits |= 1u << layer;
    }
    v.bits = bits;
    return true;
}

}  // namespace sl
