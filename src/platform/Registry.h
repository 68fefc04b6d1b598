// Reflection: every component type registers its name, its scene fields and the methods that
// data may call (animation events, interface bindings). The scene loader, the animation
// controllers and interface controls use it; nothing else looks things up by name.
//
//   registry.component<Waypoint>("Waypoint")
//       .field("tileOption", &Waypoint::tileOption)
//       .method("ActivateTile", &Waypoint::ActivateTile);
//   registry.component<Lever>("Lever").base<Waypoint>();
//   registry.enumeration<Waypoint::TileType>("Waypoint.TileType",
//                                            {{"Generic", Waypoint::TileType::Generic}, ...});
//   registry.record<LevelManager::Level>("LevelManager.Level").field(...);
//
// Field types: bool, int, float, double, std::string, registered enums, Vec2/3/4, Quat (Euler
// degrees in files), Color, Curve, Gradient, LayerMask, Ref<T> to objects, transforms or
// components, std::vector and std::array of these, and registered records.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Layers.h"
#include "platform/LoadContext.h"
#include "platform/Math.h"

namespace sl {

// Tells code that holds a FieldInfo which kind of value lies behind it. Each codec states its
// kind, and Builder::field copies it.
enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Curve,
    Gradient,
    LayerMask,
    Reference,
    List,
    Record
};

// One field with its type erased: Builder::field fills the functions with closures over the member
// pointer, and the object is passed in at each call. Functions that do not apply to the field's
// type stay empty, so test them before calling.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Reads the JSON value into the field of `owner` (a Component* for component types, the
    // record itself for records); false after a fault recorded in `ctx`.
    std::function<bool(void* owner, const Json& value, LoadContext& ctx)> load;
    // Calls `visit` on every reference the field holds (copies remap them).
    std::function<void(void* owner, const Registry& r, const std::function<void(RefBase&)>& visit)>
        visitRefs;
    // Animatable access: numbers for bool, int, enum and float fields; colours for Color.
    std::function<float(const void* owner)> getNumber;
    // Ints and enums are rounded with halves to even, and a bool becomes true above 0.5.
    std::function<void(void* owner, float v)> setNumber;
    std::function<Color(const void* owner)> getColor;
    std::function<void(void* owner, const Color& v)> setColor;
    // Animatable access by channel (x, y, z, w) for Vec2, Vec3 and Vec4 fields.
    int vectorSize = 0;
    // Channels beyond `vectorSize` read as 0, and setVector ignores them.
    std::function<Vec4(const void* owner)> getVector;
    std::function<void(void* owner, const Vec4& v)> setVector;
};

// A method's single argument as data can state it. A bool parameter is registered as Int.
enum class ArgKind { None, Int, Float, String, Object };

// The caller fills the member that the method's ArgKind names; `call` reads that one without
// checking `kind`.
struct MethodArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    std::string s;
    // May be null, or of another type than the method wants; the method then receives null.
    Object* o = nullptr;
};

// `call` casts the target to the registered type unchecked, so pass a component of that type or
// one derived from it. Any return value is dropped.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component& target, const MethodArg& arg)> call;
};

// Built up by a Builder during registration and read through const pointers afterwards. Entries
// live in the registry's deque, so their addresses stay fixed, which `base`, the lookup maps and
// isA() rely on.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Set by Builder::base; null for a type registered without one, whose lookups end at its own
    // members.
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    int order = 0;  // execution order; lower runs first (creation, first frame, frame)
    unsigned frameSteps = kEveryFrameStep;  // per-frame hooks the type overrides (Component.h)
    // Empty when the type is a record, is abstract or has no default constructor.
    std::function<std::unique_ptr<Component>()> create;
    // Empty for records and for types that are abstract or cannot be copied. The argument must
    // really be of this type: the cast is unchecked, and a derived component would lose its own
    // part in the copy.
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // Pointers to the elements stop being valid when a later registration makes the vector grow,
    // so take them once the type is complete.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Own fields first, then the base's.
    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    bool isA(const TypeInfo& other) const;
    // Every field of the type and its bases, bases first.
    std::vector<const FieldInfo*> allFields() const;
};

// The names and values of one enumeration, held as int so that one non-template reader serves them
// all; the enum codec casts the result back.
struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, int>> values;
    bool flags = false;  // a flag set: files may list several names
    // Exact, case-sensitive match; `out` is left alone when the name is unknown.
    bool valueOf(std::string_view n, int& out) const;
    std::string nameOf(int v) const;
    // Whether `v` is one of the values (for a flag set: made of its flags).
    bool holds(int v) const;
    // A name, a list of names (flag sets) or a value the enumeration holds.
    bool read(const Json& j, JsonReader& r, int& out) const;
};

class Registry;

// Reading and writing of one field type.
template <class V, class Enable = void>
struct FieldCodec;
// Declared ahead of its body because the list codecs call it for their elements while it calls
// codecs in turn. That recursion reaches references in nested lists and records.
template <class V>
void visitFieldRefs(V& v, const Registry& r, const std::function<void(RefBase&)>& f);

namespace detail {
// These traits keep references, lists and arrays away from the record codec at the end, which
// would otherwise compete with their own codecs since they are class types too.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
// Shared assets (meshes, fonts, ...) have readers of their own; a file that registers such a
// field without their header must not compile, or it would read the asset as a record.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// The functions here do the work that does not depend on the field's C++ type, so the templates
// below stay thin and pass the type as a type_info.
Object* pickForReference(GameObject& target, const Json& written, std::string& why,
                         const std::type_info& wanted, bool wantGameObject, bool wantTransform,
                         const std::function<Object*(Component*)>& cast);
bool loadRecordFields(const TypeInfo& t, void* record, const Json& j, LoadContext& ctx);
// The registered record type, or nullptr after a fault.
const TypeInfo* recordType(const Registry& r, const std::type_info& t, LoadContext& ctx);
bool loadEnumValue(const Registry& r, const std::type_info& t, const Json& j, LoadContext& ctx,
                   int& out);
}  // namespace detail

// The plain codecs from here to LayerMask have no visitRefs. A type added to them must also be
// listed in isPlainValue, or registering a field of it will not compile.
template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static bool load(bool& v, const Json& j, LoadContext& ctx) { return ctx.read(j, v); }
};
template <>
struct FieldCodec<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static bool load(int& v, const Json& j, LoadContext& ctx) { return ctx.read(j, v); }
};
template <>
struct FieldCodec<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static bool load(float& v, const Json& j, LoadContext& ctx) { return ctx.read(j, v); }
};
template <>
struct FieldCodec<double> {
    static constexpr FieldKind kind = FieldKind::Double;
    static bool load(double& v, const Json& j, LoadContext& ctx) { return ctx.read(j, v); }
};
template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static bool load(std::string& v, const Json& j, LoadContext& ctx) { return ctx.read(j, v); }
};
// Covers all enumerations, scoped or not. The names are found through the type at load time, and
// the field is written only after a valid value was read.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static bool load(E& v, const Json& j, LoadContext& ctx) {
        // Read into an int first, since the shared reader knows nothing of E.
        int value = 0;
        if (!detail::loadEnumValue(ctx.registry(), typeid(E), j, ctx, value)) return false;
        v = static_cast<E>(value);
        return true;
    }
};
template <>
struct FieldCodec<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static bool load(Vec2& v, const Json& j, LoadContext& ctx) { return ctx.read(j, v); }
};
template <>
struct FieldCodec<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static bool load(Vec3& v, const Json& j, LoadContext& ctx) { return ctx.read(j, v); }
};
template <>
struct FieldCodec<Vec4> {
    static constexpr FieldKind kind = FieldKind::Vec4;
    static bool load(Vec4& v, const Json& j, LoadContext& ctx) { return ctx.read(j, v); }
};
template <>
struct FieldCodec<Quat> {
    static constexpr FieldKind kind = FieldKind::Quat;
    // Euler angles in degrees [x, y, z], or a quaternion {"x":..,"y":..,"z":..,"w":..}.
    static bool load(Quat& v, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
    static bool load(Color& v, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Curve> {
    static constexpr FieldKind kind = FieldKind::Curve;
    // [[time, value, inTangent, outTangent], ...], or "linear", "easeInOut", "constant:v".
    static bool load(Curve& v, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Gradient> {
    static constexpr FieldKind kind = FieldKind::Gradient;
    // {"colors": [[time, colour], ...], "alphas": [[time, alpha], ...]}
    static bool load(Gradient& v, const Json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<LayerMask> {
    static constexpr FieldKind kind = FieldKind::LayerMask;
    // A list of layer names, or the bits as a whole number.
    static bool load(LayerMask& v, const Json& j, LoadContext& ctx);
};

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::Reference;
    // A null empties the handle at once. Anything else is handed to the load context together with
    // the field itself and a picker, so true here means the reference was well formed, not that
    // its target was found.
    static bool load(Ref<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string() && !j.is_object())
            return ctx.fail("expected a reference, got " + excerpt(j));
        // The picker captures nothing; what it needs to know of T is compiled into it as the type
        // and two flags.
        ctx.deferReference(v, j, [](GameObject& target, const Json& written, std::string& why) {
            return detail::pickForReference(
                target, written, why, typeid(T), std::is_same_v<T, GameObject>,
                std::is_same_v<T, Transform>, [](Component* c) -> Object* {
                    // Accepts derived components, so a Ref to Waypoint can hold a Lever. For
                    // GameObject and Transform the flags decide earlier and this cast is not used.
                    if constexpr (std::is_base_of_v<Component, T>)
                        return dynamic_cast<T*>(c);
                    else
                        return nullptr;
                });
        });
        return true;
    }
    // Hands over the handle itself, so the visitor can redirect it in place.
    static void visitRefs(Ref<T>& v, const Registry&, const std::function<void(RefBase&)>& f) {
        f(v);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr FieldKind kind = FieldKind::List;
    static bool load(std::vector<V>& v, const Json& j, LoadContext& ctx) {
        if (!ctx.expectList(j)) return false;
        // Clearing first makes each element start from its default. Otherwise a record would keep
        // old values in the fields its new entry leaves out.
        v.clear();
        // Sized in one go so that no element moves while the list is read: a reference element is
        // passed to deferReference by address, and growing the vector later would move it.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope s(ctx, i);
            if (!FieldCodec<V>::load(v[i], j[i], ctx)) return false;
        }
        return true;
    }
    static void visitRefs(std::vector<V>& v, const Registry& r,
                          const std::function<void(RefBase&)>& f) {
        for (auto& e : v)
            visitFieldRefs(e, r, f);
    }
};

// std::vector<bool> has no bool& elements.
template <>
struct FieldCodec<std::vector<bool>> {
    static constexpr FieldKind kind = FieldKind::List;
    static bool load(std::vector<bool>& v, const Json& j, LoadContext& ctx) {
        if (!ctx.expectList(j)) return false;
        v.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope s(ctx, i);
            // Read into a real bool, then stored through the vector's proxy element.
            bool b = false;
            if (!ctx.read(j[i], b)) return false;
            v[i] = b;
        }
        return true;
    }
    // Needed though it does nothing: the list is not a plain value itself, so Builder::field still
    // builds a visitor that calls this.
    static void visitRefs(std::vector<bool>&, const Registry&,
                          const std::function<void(RefBase&)>&) {}
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
    static constexpr FieldKind kind = FieldKind::List;
    // A shorter list is accepted and leaves the remaining elements as they were; with N = 4 and
    // two entries, elements 2 and 3 keep their values.
    static bool load(std::array<V, N>& v, const Json& j, LoadContext& ctx) {
        if (!ctx.expectList(j)) return false;
        // Checked before the loop, which would otherwise write past the end of the array.
        if (j.size() > N) return ctx.fail("at most " + std::to_string(N) + " entries");
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope s(ctx, i);
            if (!FieldCodec<V>::load(v[i], j[i], ctx)) return false;
        }
        return true;
    }
    static void visitRefs(std::array<V, N>& v, const Registry& r,
                          const std::function<void(RefBase&)>& f) {
        for (auto& e : v)
            visitFieldRefs(e, r, f);
    }
};

namespace detail {
// The single list of types that hold no references. It decides whether a field gets a visitor,
// whether visitFieldRefs looks inside a value, and which class types the record codec leaves
// alone.
template <class V>
constexpr bool isPlainValue() {
    return std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
           std::is_same_v<V, double> || std::is_same_v<V, std::string> || std::is_enum_v<V> ||
           std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Vec4> ||
           std::is_same_v<V, Quat> || std::is_same_v<V, Color> || std::is_same_v<V, Curve> ||
           std::is_same_v<V, Gradient> || std::is_same_v<V, LayerMask>;
}
// Finds the record's fields through the registry at run time, since C++ offers no list of them to
// the template. An unregistered record is passed over.
void visitRecordRefs(const Registry& r, const std::type_info& t, void* record,
                     const std::function<void(RefBase&)>& f);
}  // namespace detail

// Plain values hold no references.
template <class V>
void visitFieldRefs(V& v, const Registry& r, const std::function<void(RefBase&)>& f) {
    // Must be decided at compile time: plain codecs have no visitRefs, so an ordinary `if` would
    // not compile for them.
    if constexpr (detail::isPlainValue<V>()) {
        (void)v;
        (void)r;
        (void)f;
    } else {
        FieldCodec<V>::visitRefs(v, r, f);
    }
}

// Registered plain records (any other class type): an object of their fields.
template <class R>
struct FieldCodec<R,
                  std::enable_if_t<std::is_class_v<R> && !detail::isPlainValue<R>() &&
                                   !detail::IsRef<R>::value && !detail::IsVector<R>::value &&
                                   !detail::IsArray<R>::value && !detail::IsSharedPtr<R>::value>> {
    static constexpr FieldKind kind = FieldKind::Record;
    static bool load(R& v, const Json& j, LoadContext& ctx) {
        // The type is looked up when a value is loaded, so a record may be registered after the
        // component that contains it. When it is missing, recordType has already recorded the
        // fault and the && skips the fields.
        const TypeInfo* t = detail::recordType(ctx.registry(), typeid(R), ctx);
        return t && detail::loadRecordFields(*t, &v, j, ctx);
    }
    static void visitRefs(R& v, const Registry& r, const std::function<void(RefBase&)>& f) {
        detail::visitRecordRefs(r, typeid(R), &v, f);
    }
};

// Owns the descriptions of all registered types and enumerations. Registration goes through
// component(), record() and enumeration(); the lookups hand out pointers that stay good as long as
// the registry does, even when more types are added.
class Registry {
public:
    template <class T>
    class Builder {
    public:
        // Refers to an entry already in the registry, so calls take effect at once and there is no
        // closing step. The registry must outlive the builder.
        Builder(Registry& r, TypeInfo& t) : r_(r), t_(t) {}

        // B may be a base of T, because the address of an inherited member has the base's type.
        template <class B, class F>
        Builder& field(std::string name, F B::*member);
        // Takes non-const member functions; the signature does not match a const one.
        template <class B, class R, class... Args>
        Builder& method(std::string name, R (B::*fn)(Args...));
        template <class B>
        Builder& base();
        Builder& order(int o) {
            t_.order = o;
            return *this;
        }
        const TypeInfo& info() const { return t_; }

    private:
        // Turns the erased owner back into T. A component arrives as a Component* and has to go
        // back through that type first, as its address may differ from that of the T around it. A
        // record arrives as its own address.
        static T* self(void* p) {
            if constexpr (std::is_base_of_v<Component, T>)
                return static_cast<T*>(static_cast<Component*>(p));
            else
                return static_cast<T*>(p);
        }
        // Lets the getters share the cast above; the result is const again.
        static const T* self(const void* p) { return self(const_cast<void*>(p)); }
        Registry& r_;
        TypeInfo& t_;
    };

    // Registers a component type and returns the builder for its fields and methods. Register a
    // base type before the types that name it with base().
    template <class T>
    Builder<T> component(std::string name);
    template <class T>
    Builder<T> record(std::string name);
    // The names files use for the enumerators: each written beside the enumerator itself, so
    // that renumbering the enumeration cannot make content load other values.
    template <class E>
    void enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> values,
                     bool flags = false);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& t) const;
    // Both findEnum lookups give nullptr for an enumeration that was not registered.
    const EnumInfo* findEnum(const std::type_info& t) const;
    const EnumInfo* findEnum(std::string_view name) const;
    std::unique_ptr<Component> create(std::string_view name) const;
    // In order of registration, components and records together; isComponent tells them apart.
    const std::deque<TypeInfo>& types() const { return types_; }

private:
    TypeInfo& add(std::string name, std::type_index type);
    // A deque because adding at the end leaves existing elements where they are. In a vector,
    // growth would break the maps, the `base` pointers and any builder still in use.
    std::deque<TypeInfo> types_;
    std::deque<EnumInfo> enums_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo*> enumByType_;
};

template <class T>
Registry::Builder<T> Registry::component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    TypeInfo& t = add(std::move(name), typeid(T));
    t.isComponent = true;
    // Worked out from the C++ type at compile time, so registration code need not list the hooks.
    t.frameSteps = frameStepsOf<T>();
    // Checked with `if constexpr` because make_unique<T> would not compile for an abstract type or
    // one without a default constructor. `create` then stays empty.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
        t.clone = [](const Component& c) {
            // Uses T's copy constructor. The copy is a new Object with its own anchor, so handles
            // to the original do not follow it.
            return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
        };
    return Builder<T>(*this, t);
}

// Leaves isComponent false and sets no create or clone: records live inside the fields of other
// types and are read in place.
template <class T>
Registry::Builder<T> Registry::record(std::string name) {
    TypeInfo& t = add(std::move(name), typeid(T));
    return Builder<T>(*this, t);
}

template <class E>
void Registry::enumeration(std::string name,
                           std::initializer_list<std::pair<const char*, E>> values, bool flags) {
    static_assert(std::is_enum_v<E>, "an enumeration");
    std::vector<std::pair<std::string, int>> named;
    // Copies the names into strings, so the initializer list need not outlive the call.
    for (const auto& [n, v] : values)
        named.emplace_back(n, static_cast<int>(v));
    enums_.push_back({std::move(name), typeid(E), std::move(named), flags});
    // The address is taken after the push, from the entry's final place in the deque.
    enumByType_[typeid(E)] = &enums_.back();
}

template <class T>
template <class B, class F>
Registry::Builder<T>& Registry::Builder<T>::field(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the member belongs to the type or a base");
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<F>::kind;
    // Holds the member pointer and no object, so one closure serves every instance. It also works
    // when the field is found through a derived component.
    f.load = [member](void* o, const Json& j, LoadContext& ctx) {
        return FieldCodec<F>::load(self(o)->*member, j, ctx);
    };
    // Plain fields are left without a visitor, which spares callers a call that could find
    // nothing.
    if constexpr (!detail::isPlainValue<F>())
        f.visitRefs = [member](void* o, const Registry& r, const std::function<void(RefBase&)>& v) {
            FieldCodec<F>::visitRefs(self(o)->*member, r, v);
        };
    // A double field gets no number access, so it can be loaded but not animated.
    if constexpr (std::is_same_v<F, float> || std::is_same_v<F, int> || std::is_same_v<F, bool> ||
                  std::is_enum_v<F>) {
        f.getNumber = [member](const void* o) { return static_cast<float>(self(o)->*member); };
        f.setNumber = [member](void* o, float v) {
            if constexpr (std::is_same_v<F, bool>)
                self(o)->*member = v > 0.5f;
            else if constexpr (std::is_same_v<F, float>)
                self(o)->*member = v;
            else
                self(o)->*member = static_cast<F>(roundHalfEven(v));
        };
    }
    if constexpr (std::is_same_v<F, Color>) {
        f.getColor = [member](const void* o) { return self(o)->*member; };
        f.setColor = [member](void* o, const Color& c) { self(o)->*member = c; };
    }
    if constexpr (std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> || std::is_same_v<F, Vec4>) {
        f.vectorSize = F::length();
        f.getVector = [member](const void* o) {
            // Starts at zero so that unused channels are defined: a Vec2 of (3, 4) reads as (3, 4,
            // 0, 0).
            Vec4 v(0);
            const F& x = self(o)->*member;
            for (int i = 0; i < F::length(); ++i)
                v[i] = x[i];
            return v;
        };
        // Writes the first F::length() channels, so setting (3, 4, 9, 9) on a Vec2 stores (3, 4).
        f.setVector = [member](void* o, const Vec4& v) {
            F& x = self(o)->*member;
            for (int i = 0; i < F::length(); ++i)
                x[i] = v[i];
        };
    }
    t_.fields.push_back(std::move(f));
    return *this;
}

// Wraps the member function in a closure with one common signature and records which MethodArg
// member it reads. The parameter type is chosen at compile time, so an unsupported one stops the
// build.
template <class T>
template <class B, class R, class... Args>
Registry::Builder<T>& Registry::Builder<T>::method(std::string name, R (B::*fn)(Args...)) {
    static_assert(std::is_base_of_v<B, T>, "the method belongs to the type or a base");
    static_assert(sizeof...(Args) <= 1, "data calls methods with at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(Args) == 0) {
        m.arg = ArgKind::None;
        m.call = [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); };
    } else {
        using A = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
        // The type was decayed above, so a parameter taken by const reference is matched like one
        // taken by value.
        if constexpr (std::is_same_v<A, int>) {
            m.arg = ArgKind::Int;
            m.call = [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.i); };
        } else if constexpr (std::is_same_v<A, float>) {
            m.arg = ArgKind::Float;
            m.call = [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.f); };
        } else if constexpr (std::is_same_v<A, bool>) {
            m.arg = ArgKind::Int;
            // A non-zero whole number counts as true.
            m.call = [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.i != 0); };
        } else if constexpr (std::is_same_v<A, std::string>) {
            m.arg = ArgKind::String;
            m.call = [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); };
        } else {
            static_assert(std::is_pointer_v<A>, "int, float, bool, string or object argument");
            using P = std::remove_pointer_t<A>;
            m.arg = ArgKind::Object;
            // The cast is checked, so an object of the wrong type arrives as null, as does a
            // missing one. Methods registered with an object parameter must expect that.
            m.call = [fn](Component& c, const MethodArg& a) {
                (static_cast<T&>(c).*fn)(dynamic_cast<P*>(a.o));
            };
        }
    }
    t_.methods.push_back(std::move(m));
    return *this;
}

template <class T>
template <class B>
Registry::Builder<T>& Registry::Builder<T>::base() {
    static_assert(std::is_base_of_v<B, T>, "base of the type");
    // Resolved now rather than on use, so B has to be registered already. Otherwise `base` stays
    // null and the fields and methods of B are not found through T.
    t_.base = r_.find(typeid(B));
    return *this;
}

}  // namespace sl
