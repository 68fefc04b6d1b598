// Scene and prefab files.
#include "platform/SceneLoader.h"

#include <functional>
#include <map>

#include "platform/Content.h"
#include "platform/LoadContext.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace sl {

// Builds staged trees through the world's staging (a friend of World).
class SceneReader {
public:
    // Ids at the top level of the file have no prefix, so the first resolver uses an empty scope.
    // The resolver captures this reader, so the reader must still exist when the context resolves
    // its references.
    SceneReader(World& world, LoadContext& ctx) : world_(world), ctx_(ctx) {
        ctx_.setResolver(makeResolver(""));
    }

    // The object tree, or nullptr after a fault recorded in the context.
    std::unique_ptr<GameObject> object(const Json& j, const std::string& scope, int depth);
    // Full id to object, such as "p1/inner" for object "inner" of instance "p1". The pointers own
    // nothing: they hold only while the trees being built are alive, so no id may be looked up
    // after a build has failed.
    std::map<std::string, GameObject*> ids;

private:
    // The scope is copied, but the id map is searched only when the resolver is called, so it also
    // finds ids registered after it was made. Scope "p1/" turns the reference "inner" into
    // "p1/inner".
    LoadContext::Resolver makeResolver(const std::string& scope) {
        return [this, scope](const std::string& id) -> GameObject* {
            auto it = ids.find(scope + id);
            return it == ids.end() ? nullptr : it->second;
        };
    }
    std::unique_ptr<GameObject> instance(const JsonObject& j, const std::string& id,
                                         const std::string& scope, int depth);
    bool header(GameObject& o, const JsonObject& j);
    bool components(GameObject& o, const Json& list);
    bool loadFields(Component& c, const TypeInfo& t, const Json& j, bool skipReserved);
    bool overrides(GameObject& root, const Json& j, const std::string& instanceScope);
    bool overrideComponents(GameObject& target, const Json& j);
    bool registerId(GameObject& o, const std::string& fullId);

    World& world_;
    LoadContext& ctx_;
    // Counts instances without an id across the whole read, so that two of them get the different
    // scopes "#1/" and "#2/" and their inner ids cannot clash.
    int anonymous_ = 0;
};

// emplace never overwrites: the first object keeps the id and the second one is refused.
bool SceneReader::registerId(GameObject& o, const std::string& fullId) {
    return ids.emplace(fullId, &o).second || ctx_.fail("duplicate id " + excerpt(Json(fullId)));
}

// Sets only the keys that are present, so the same method serves a new object, an instance's
// changes to its prefab root, and an override. All values are read and checked before the first
// setter runs.
bool SceneReader::header(GameObject& o, const JsonObject& j) {
    std::string name, tag, layer;
    bool active = true;
    Vec3 position(0), scale(1);
    Quat rotation = identityRotation();
    if (!j.optional("name", name) || !j.optional("tag", tag) || !j.optional("layer", layer) ||
        !j.optional("active", active) || !j.optional("position", position) ||
        !j.optional("scale", scale))
        return false;
    if (const Json* r = j.find("rotation")) {
        PathScope s(ctx_, "rotation");
        if (!FieldCodec<Quat>::load(rotation, *r, ctx_)) return false;
    }
    if (j.has("layer")) {
        // A negative index means the name is not a known layer.
        const int l = ctx_.layers().index(layer);
        PathScope s(ctx_, "layer");
        if (l < 0) return ctx_.fail("unknown layer " + excerpt(Json(layer)));
        o.setLayer(l);
    }
    // The locals hold defaults when a key is absent, and writing those would undo what a prefab
    // set. A prefab root saved as inactive stays inactive unless the instance says "active"
    // itself.
    if (j.has("name")) o.setName(name);
    if (j.has("tag")) o.setTag(tag);
    if (j.has("active")) o.setActive(active);
    Transform& t = o.transform();
    if (j.has("position")) t.setLocalPosition(position);
    if (j.has("rotation")) t.setLocalRotation(rotation);
    if (j.has("scale")) t.setLocalScale(scale);
    return true;
}

// Each key must name a field of the type. With skipReserved, "type" and "enabled" are left to the
// caller, which has handled them; overrides pass false, so there both count as ordinary field
// names.
bool SceneReader::loadFields(Component& c, const TypeInfo& t, const Json& j, bool skipReserved) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (skipReserved && (it.key() == "type" || it.key() == "enabled")) continue;
        PathScope s(ctx_, it.key());
        const FieldInfo* f = t.field(it.key());
        if (!f) return ctx_.fail("unknown field of " + t.name);
        if (!f->load(static_cast<Component*>(&c), it.value(), ctx_)) return false;
    }
    return true;
}

bool SceneReader::components(GameObject& o, const Json& list) {
    PathScope s(ctx_, "components");
    if (!ctx_.expectList(list)) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope si(ctx_, i);
        const Json& cj = list[i];
        // The value is tested for being an object first, so the iterator is never dereferenced for
        // a number, a list or a missing "type".
        const auto type = cj.is_object() ? cj.find("type") : cj.end();
        if (!cj.is_object() || type == cj.end() || !type->is_string())
            return ctx_.fail("a component is an object with a \"type\"");
        const std::string& name = type->get_ref<const std::string&>();
        const TypeInfo* t = ctx_.registry().find(name);
        if (!t || !t->isComponent) return ctx_.fail("unknown component type " + excerpt(*type));
        // A type without a create function cannot be listed here, yet an override may still name
        // it to pick a component derived from it.
        if (!t->create)
            return ctx_.fail("component type " + excerpt(*type) + " cannot be created from data");
        auto c = t->create();
        // The flag is set before the component joins the object, so it is never attached with the
        // wrong state.
        if (const auto enabled = cj.find("enabled"); enabled != cj.end()) {
            PathScope se(ctx_, "enabled");
            bool e = true;
            if (!ctx_.read(*enabled, e)) return false;
            c->setEnabled(e);
        }
        // The pointer is empty after the move, so the fields are loaded through the returned
        // reference.
        Component& ref = o.addComponent(std::move(c));
        if (!loadFields(ref, *t, cj, true)) return false;
    }
    return true;
}

// "Type" or "Type#n": the n-th component (from 0) of that type or a type derived from it.
bool SceneReader::overrideComponents(GameObject& target, const Json& j) {
    PathScope sc(ctx_, "components");
    if (!j.is_object()) return ctx_.fail("expected an object of \"Type\" or \"Type#n\" to fields");
    for (auto c = j.begin(); c != j.end(); ++c) {
        PathScope scc(ctx_, c.key());
        std::string type = c.key();
        size_t index = 0;
        // "Waypoint#12" splits into type "Waypoint" and index 12 (0, then 1, then 12). Without '#'
        // the index stays 0. Six digits at most keep the sum far from overflow, and a second '#'
        // fails the digit test.
        if (const size_t hash = type.find('#'); hash != std::string::npos) {
            const std::string digits = type.substr(hash + 1);
            if (digits.empty() || digits.size() > 6 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                return ctx_.fail("expected \"Type#n\"");
            for (char d : digits)
                index = index * 10 + static_cast<size_t>(d - '0');
            type = type.substr(0, hash);
        }
        const TypeInfo* t = ctx_.registry().find(type);
        if (!t) return ctx_.fail("unknown component type " + excerpt(Json(type)));
        Component* picked = nullptr;
        size_t seen = 0;
        // The counter moves only on a matching type, because && stops before it otherwise. For
        // index 1 in a list of match, other, match: the first match compares 0 and raises the
        // count to 1, the other is passed over, the last compares 1 and is picked.
        for (const auto& comp : target.components())
            if (comp->typeInfo() && comp->typeInfo()->isA(*t) && seen++ == index) {
                picked = comp.get();
                break;
            }
        if (!picked) return ctx_.fail("the object has no such component");
        if (!ctx_.expectObject(c.value())) return false;
        // Fields are looked up in the component's own type, not the named one, so an override that
        // names a base type can still set fields of the derived type.
        if (!loadFields(*picked, *picked->typeInfo(), c.value(), false)) return false;
    }
    return true;
}

// Keys are ids as the prefab file writes them. Under scope "p1/" the key "inner" finds "p1/inner",
// and "gun/barrel" reaches into a prefab nested in the prefab.
bool SceneReader::overrides(GameObject& root, const Json& j, const std::string& instanceScope) {
    PathScope s(ctx_, "overrides");
    if (!j.is_object()) return ctx_.fail("expected an object of inner id to changes");
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathScope si(ctx_, it.key());
        // An empty key means the root of the instance, which needs no id of its own.
        GameObject* target = &root;
        if (!it.key().empty()) {
            auto found = ids.find(instanceScope + it.key());
            if (found == ids.end()) return ctx_.fail("the prefab has no object with this id");
            target = found->second;
        }
        const JsonObject change(
            ctx_, it.value(),
            {"name", "tag", "layer", "active", "position", "rotation", "scale", "components"},
            "unknown key of an override");
        if (!change || !header(*target, change)) return false;
        if (const Json* comps = change.find("components"))
            if (!overrideComponents(*target, *comps)) return false;
    }
    return true;
}

// Builds the prefab's tree, then applies the instance's own keys, then the overrides. The
// instance's extra components and children are added later by object(), so "Type#n" in an override
// counts only components that came with the prefab.
std::unique_ptr<GameObject> SceneReader::instance(const JsonObject& j, const std::string& id,
                                                  const std::string& scope, int depth) {
    std::string prefab;
    {
        PathScope s(ctx_, "prefab");
        if (!ctx_.read(*j.find("prefab"), prefab)) return nullptr;
    }
    // Inside scope "p1/", id "gun" gives "p1/gun/"; without an id the first instance gives
    // "p1/#1/".
    const std::string instanceScope =
        scope + (id.empty() ? "#" + std::to_string(++anonymous_) : id) + "/";
    ReadError error;
    // This pointer is used again after the nested build, so it must stay valid while other prefabs
    // are read.
    const Json* pj = world_.content().json(world_.content().prefabFile(prefab), error);
    if (!pj) {
        PathScope s(ctx_, "prefab");
        ctx_.fail(error.message());
        return nullptr;
    }
    std::unique_ptr<GameObject> o;
    {
        PathScope s(ctx_, "prefab(" + prefab + ")");
        // References inside the prefab must find the prefab's own ids, so the resolver is swapped
        // for the nested build. It is put back even when that fails, and before the overrides are
        // read, so these see the ids of the surrounding scope.
        const auto saved = ctx_.resolver();
        ctx_.setResolver(makeResolver(instanceScope));
        o = object(*pj, instanceScope, depth + 1);
        ctx_.setResolver(saved);
    }
    if (!o) return nullptr;
    // The root may now have two ids: the one from the prefab file under the inner scope, and the
    // instance's id in the outer scope.
    if (!id.empty() && !registerId(*o, scope + id)) return nullptr;
    // With no name in either place, the root of "characters/character" is called "p1" when that is
    // its id, else "characters/character".
    if (!j.has("name") && !pj->contains("name")) o->setName(id.empty() ? prefab : id);
    if (!header(*o, j)) return nullptr;
    if (const Json* changes = j.find("overrides"))
        if (!overrides(*o, *changes, instanceScope)) return nullptr;
    return o;
}

// Calls itself for children and, through instance(), for prefabs. Children keep the parent's
// scope, so ids are flat within one file, however deep the tree.
std::unique_ptr<GameObject> SceneReader::object(const Json& json, const std::string& scope,
                                                int depth) {
    // The root is at depth 0, so 65 levels pass. Children and prefabs both add one, which ends a
    // prefab that includes itself.
    if (depth > 64) {
        ctx_.fail("objects nest too deep (prefabs including each other?)");
        return nullptr;
    }
    const JsonObject j(ctx_, json,
                       {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                        "components", "children", "prefab", "overrides"},
                       "unknown key of an object");
    if (!j) return nullptr;
    std::string id;
    if (j.has("id")) {
        PathScope s(ctx_, "id");
        if (!ctx_.read(*j.find("id"), id)) return nullptr;
        // '/' separates scopes: an id "a/b" could not be told from object "b" inside instance "a".
        if (id.empty() || id.find('/') != std::string::npos) {
            ctx_.fail("an id is a non-empty text without '/'");
            return nullptr;
        }
    }
    std::unique_ptr<GameObject> o;
    if (j.has("prefab")) {
        o = instance(j, id, scope, depth);
        if (!o) return nullptr;
    } else {
        if (j.has("overrides")) {
            PathScope s(ctx_, "overrides");
            ctx_.fail("overrides belong to prefab instances");
            return nullptr;
        }
        // The id serves as the name until header() finds a "name" key.
        o = world_.makeStagedObject(id.empty() ? "Object" : id);
        if (!id.empty() && !registerId(*o, scope + id)) return nullptr;
        if (!header(*o, j)) return nullptr;
    }
    if (const Json* list = j.find("components"))
        if (!components(*o, *list)) return nullptr;
    const bool ok = j.each("children", [&](const Json& c) {
        auto child = object(c, scope, depth + 1);
        // The nested call has already recorded its fault, so returning false is enough.
        if (!child) return false;
        world_.attachChild(*o, std::move(child));
        return true;
    });
    // The move is needed because a conditional expression would otherwise try to copy the
    // unique_ptr.
    return ok ? std::move(o) : nullptr;
}

bool SceneLoader::readScene(const std::string& file,
                            std::vector<std::unique_ptr<GameObject>>& roots, ReadError& error) {
    const Json* j = world_.content().json(file, error);
    return j && readDocument(*j, world_.content().path(file), roots, error);
}

bool SceneLoader::readDocument(const Json& scene, const std::string& file,
                               std::vector<std::unique_ptr<GameObject>>& roots, ReadError& error) {
    // References are resolved only once every object is built, so one may point to an object
    // further down the list. The result is gathered in a local list, and the caller's roots stay
    // untouched on a fault.
    LoadContext ctx(world_.registry(), world_.layers(), file);
    ctx.setWorld(&world_);
    SceneReader reader(world_, ctx);
    std::vector<std::unique_ptr<GameObject>> built;
    const JsonObject top(ctx, scene, {"objects"}, "unknown key of a scene");
    const bool ok = top &&
                    top.each(
                        "objects",
                        [&](const Json& o) {
                            built.push_back(reader.object(o, "", 0));
                            return built.back() != nullptr;
                        },
                        Need::Required) &&
                    ctx.resolveReferences();
    if (!ok) return ctx.report(error);
    roots = std::move(built);
    return true;
}

std::unique_ptr<GameObject> SceneLoader::readPrefab(const std::string& prefab, ReadError& error) {
    const std::string file = world_.content().prefabFile(prefab);
    const Json* j = world_.content().json(file, error);
    if (!j) return nullptr;
    LoadContext ctx(world_.registry(), world_.layers(), world_.content().path(file));
    ctx.setWorld(&world_);
    SceneReader reader(world_, ctx);
    // Read on its own, a prefab has an empty scope, so its ids carry no prefix, unlike in an
    // instance.
    auto o = reader.object(*j, "", 0);
    if (!o || !ctx.resolveReferences()) {
        ctx.report(error);
        return nullptr;
    }
    return o;
}

GameObject* spawnPrefab(World& world, const std::string& prefab, Transform* parent,
                        std::string& error) {
    SceneLoader loader(world);
    ReadError fault;
    auto o = loader.readPrefab(prefab, fault);
    if (!o) {
        error = fault.message();
        return nullptr;
    }
    // Taken before ownership moves to the world; the object itself stays at the same address.
    GameObject* ref = o.get();
    Scene* scene = world.loadedScene() ? world.loadedScene() : &world.persistentScene();
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(o));
    world.adoptRoots(*scene, std::move(roots));
    // The tree enters the scene as a root first, so adoptRoots sees it without a parent.
    if (parent) ref->transform().setParent(parent, false);
    return ref;
}

}  // namespace sl
