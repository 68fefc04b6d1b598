// Reflection registry and the readers of the built-in field types.
#include "platform/Registry.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace sl {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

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
    return std::to_string(v);
}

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

const TypeInfo* Registry::find(const std::type_info& t) const {
    auto it = byType_.find(std::type_index(t));
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::findEnum(const std::type_info& t) const {
    auto it = enumByType_.find(std::type_index(t));
    return it == enumByType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::findEnum(std::string_view name) const {
    for (const auto& e : enums_)
        if (e.name == name) return &e;
    return nullptr;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
    const TypeInfo* t = find(name);
    if (!t || !t->create) return nullptr;
    auto c = t->create();
    return c;
}

namespace detail {

void requireNumber(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number, got " + j.dump());
}

Vec4 loadFloats(const Json& j, size_t n, LoadContext& ctx) {
    if (!j.is_array() || j.size() != n)
        ctx.fail("expected a list of " + std::to_string(n) + " numbers, got " + j.dump());
    Vec4 v(0);
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) ctx.fail("expected a number at [" + std::to_string(i) + "]");
        v[static_cast<int>(i)] = j[i].get<float>();
    }
    return v;
}

int loadEnumValue(const Registry& r, const std::type_info& t, const Json& j, LoadContext& ctx) {
    const EnumInfo* e = r.findEnum(t);
    if (j.is_number_integer()) return j.get<int>();
    if (!e) ctx.fail("enumeration is not registered");
    auto one = [&](const Json& v) {
        if (!v.is_string()) ctx.fail("expected a name of " + e->name + ", got " + v.dump());
        int out = 0;
        if (!e->valueOf(v.get<std::string>(), out))
            ctx.fail("unknown value \"" + v.get<std::string>() + "\" for " + e->name);
        return out;
    };
    if (j.is_array() && e->flags) {
        int bits = 0;
        for (const auto& v : j)
            bits |= one(v);
        return bits;
    }
    return one(j);
}

const TypeInfo& recordType(const Registry& r, const std::type_info& t, LoadContext& ctx) {
    const TypeInfo* info = r.find(t);
    if (!info) ctx.fail(std::string("record type is not registered (") + t.name() + ")");
    return *info;
}

void loadRecordFields(const TypeInfo& t, void* record, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object of " + t.name + " fields, got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathScope s(ctx, it.key());
        const FieldInfo* f = t.field(it.key());
        if (!f) ctx.fail("unknown field of " + t.name);
        f->load(record, it.value(), ctx);
    }
}

void visitRecordRefs(const Registry& r, const std::type_info& t, void* record,
                     const std::function<void(RefBase&)>& f) {
    const TypeInfo* info = r.find(t);
    if (!info) return;
    for (const FieldInfo* field : info->allFields())
        if (field->visitRefs) field->visitRefs(record, r, f);
}

Object* pickForReference(GameObject& target, const Json& written, std::string& why,
                         const std::type_info& wanted, bool wantGameObject, bool wantTransform,
                         const std::function<Object*(Component*)>& cast) {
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
    size_t seen = 0;
    for (const auto& c : target.components()) {
        Object* hit = cast(c.get());
        if (!hit) continue;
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

void FieldCodec<Quat>::load(Quat& v, const Json& j, LoadContext& ctx) {
    if (j.is_object()) {
        for (const char* k : {"x", "y", "z", "w"})
            if (!j.contains(k) || !j[k].is_number()) ctx.fail("a quaternion has x, y, z and w");
        v = glm::normalize(Quat(j["w"].get<float>(), j["x"].get<float>(), j["y"].get<float>(),
                                j["z"].get<float>()));
        return;
    }
    const Vec4 e = detail::loadFloats(j, 3, ctx);
    v = fromEuler(Vec3(e.x, e.y, e.z));
}

void FieldCodec<Color>::load(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        if (!parseHexColor(j.get<std::string>(), v))
            ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.fail("expected a colour, got " + j.dump());
    const Vec4 f = detail::loadFloats(j, j.size(), ctx);
    v = {f.x, f.y, f.z, j.size() == 4 ? f.w : 1.0f};
}

void FieldCodec<Curve>::load(Curve& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "linear")
            v = Curve::linear();
        else if (s == "easeInOut")
            v = Curve::easeInOut();
        else if (s.rfind("constant:", 0) == 0) {
            try {
                v = Curve::constant(std::stof(s.substr(9)));
            } catch (...) {
                ctx.fail("bad constant curve " + j.dump());
            }
        } else
            ctx.fail("unknown curve \"" + s + "\" (linear, easeInOut, constant:v or keys)");
        return;
    }
    if (!j.is_array()) ctx.fail("expected a curve (a list of keys), got " + j.dump());
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope s(ctx, i);
        const Json& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            ctx.fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        const Vec4 f = detail::loadFloats(k, k.size(), ctx);
        keys.push_back({f.x, f.y, k.size() == 4 ? f.z : 0.0f, k.size() == 4 ? f.w : 0.0f});
    }
    v = Curve(std::move(keys));
}

void FieldCodec<Gradient>::load(Gradient& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected a gradient {\"colors\": ..., \"alphas\": ...}");
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathScope s(ctx, it.key());
        if (it.key() != "colors" && it.key() != "alphas") ctx.fail("unknown gradient part");
        if (!it.value().is_array()) ctx.fail("expected a list of [time, value]");
        for (size_t i = 0; i < it.value().size(); ++i) {
            PathScope si(ctx, i);
            const Json& k = it.value()[i];
            if (!k.is_array() || k.size() != 2 || !k[0].is_number())
                ctx.fail("a key is [time, value]");
            if (it.key() == "colors") {
                Color c;
                PathScope sv(ctx, 1);
                FieldCodec<Color>::load(c, k[1], ctx);
                colors.push_back({k[0].get<float>(), c});
            } else {
                if (!k[1].is_number()) ctx.fail("an alpha is a number");
                alphas.push_back({k[0].get<float>(), k[1].get<float>()});
            }
        }
    }
    v.setKeys(std::move(colors), std::move(alphas));
}

void FieldCodec<LayerMask>::load(LayerMask& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_unsigned()) {
        v.bits = j.get<uint32_t>();
        return;
    }
    if (!j.is_array()) ctx.fail("expected a list of layer names, got " + j.dump());
    v.bits = 0;
    for (const auto& n : j) {
        if (!n.is_string()) ctx.fail("a layer is named by a text");
        const int i = ctx.layers().index(n.get<std::string>());
        if (i < 0) ctx.fail("unknown layer \"" + n.get<std::string>() + "\"");
        v.bits |= 1u << i;
    }
}

}  // namespace sl
