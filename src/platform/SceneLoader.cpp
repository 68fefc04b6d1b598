// Scene and prefab files.
#include "platform/SceneLoader.h"

#include <functional>
#include <map>
#include <set>

#include "platform/Content.h"
#include "platform/LoadContext.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace sl {

namespace {

class Reader {
public:
    Reader(World& world, LoadContext& ctx) : world_(world), ctx_(ctx) {
        ctx_.setResolver(makeResolver(""));
    }

    std::unique_ptr<GameObject> object(const Json& j, const std::string& scope, int depth);
    std::map<std::string, GameObject*> ids;

private:
    LoadContext::Resolver makeResolver(const std::string& scope) {
        return [this, scope](const std::string& id) -> GameObject* {
            auto it = ids.find(scope + id);
            return it == ids.end() ? nullptr : it->second;
        };
    }
    void placement(GameObject& o, const Json& j);
    void header(GameObject& o, const Json& j, const std::string& scope, bool isPrefabRoot);
    void components(GameObject& o, const Json& list);
    void loadFields(Component& c, const TypeInfo& t, const Json& j, bool skipReserved);
    void overrides(GameObject& root, const Json& j, const std::string& instanceScope);
    void registerId(GameObject& o, const std::string& fullId);

    World& world_;
    LoadContext& ctx_;
    int anonymous_ = 0;
};

const std::set<std::string> kObjectKeys = {"id",         "name",     "tag",      "layer",
                                           "active",     "position", "rotation", "scale",
                                           "components", "children", "prefab",   "overrides"};

void Reader::registerId(GameObject& o, const std::string& fullId) {
    if (!ids.emplace(fullId, &o).second) ctx_.fail("duplicate id \"" + fullId + "\"");
}

void Reader::placement(GameObject& o, const Json& j) {
    Transform& t = o.transform();
    if (j.contains("position")) {
        PathScope s(ctx_, "position");
        Vec3 v;
        FieldCodec<Vec3>::load(v, j["position"], ctx_);
        t.setLocalPosition(v);
    }
    if (j.contains("rotation")) {
        PathScope s(ctx_, "rotation");
        Quat q;
        FieldCodec<Quat>::load(q, j["rotation"], ctx_);
        t.setLocalRotation(q);
    }
    if (j.contains("scale")) {
        PathScope s(ctx_, "scale");
        Vec3 v;
        FieldCodec<Vec3>::load(v, j["scale"], ctx_);
        t.setLocalScale(v);
    }
}

void Reader::header(GameObject& o, const Json& j, const std::string& scope, bool isPrefabRoot) {
    (void)isPrefabRoot;
    (void)scope;
    if (j.contains("name")) {
        PathScope s(ctx_, "name");
        if (!j["name"].is_string()) ctx_.fail("expected a text");
        o.setName(j["name"].get<std::string>());
    }
    if (j.contains("tag")) {
        PathScope s(ctx_, "tag");
        if (!j["tag"].is_string()) ctx_.fail("expected a text");
        o.setTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
        PathScope s(ctx_, "layer");
        if (!j["layer"].is_string()) ctx_.fail("expected a layer name");
        const int l = ctx_.layers().index(j["layer"].get<std::string>());
        if (l < 0) ctx_.fail("unknown layer \"" + j["layer"].get<std::string>() + "\"");
        o.setLayer(l);
    }
    if (j.contains("active")) {
        PathScope s(ctx_, "active");
        bool a = true;
        FieldCodec<bool>::load(a, j["active"], ctx_);
        o.setActive(a);
    }
    placement(o, j);
}

void Reader::loadFields(Component& c, const TypeInfo& t, const Json& j, bool skipReserved) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (skipReserved && (it.key() == "type" || it.key() == "enabled")) continue;
        PathScope s(ctx_, it.key());
        const FieldInfo* f = t.field(it.key());
        if (!f) ctx_.fail("unknown field of " + t.name);
        f->load(static_cast<Component*>(&c), it.value(), ctx_);
    }
}

void Reader::components(GameObject& o, const Json& list) {
    PathScope s(ctx_, "components");
    if (!list.is_array()) ctx_.fail("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope si(ctx_, i);
        const Json& cj = list[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            ctx_.fail("a component is an object with a \"type\"");
        const std::string type = cj["type"].get<std::string>();
        const TypeInfo* t = ctx_.registry().find(type);
        if (!t || !t->isComponent) ctx_.fail("unknown component type \"" + type + "\"");
        if (!t->create) ctx_.fail("component type \"" + type + "\" cannot be created from data");
        auto c = t->create();
        if (cj.contains("enabled")) {
            PathScope se(ctx_, "enabled");
            bool e = true;
            FieldCodec<bool>::load(e, cj["enabled"], ctx_);
            c->setEnabled(e);
        }
        Component& ref = o.addComponent(std::move(c));
        loadFields(ref, *t, cj, true);
    }
}

void Reader::overrides(GameObject& root, const Json& j, const std::string& instanceScope) {
    PathScope s(ctx_, "overrides");
    if (!j.is_object()) ctx_.fail("expected an object of inner id to changes");
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathScope si(ctx_, it.key());
        GameObject* target = &root;
        if (!it.key().empty()) {
            auto found = ids.find(instanceScope + it.key());
            if (found == ids.end()) ctx_.fail("the prefab has no object with this id");
            target = found->second;
        }
        const Json& change = it.value();
        if (!change.is_object()) ctx_.fail("expected an object of changes");
        for (auto k = change.begin(); k != change.end(); ++k) {
            static const std::set<std::string> allowed = {
                "name", "tag", "layer", "active", "position", "rotation", "scale", "components"};
            if (!allowed.count(k.key())) {
                PathScope sk(ctx_, k.key());
                ctx_.fail("unknown key of an override");
            }
        }
        header(*target, change, "", false);
        if (change.contains("components")) {
            PathScope sc(ctx_, "components");
            const Json& comps = change["components"];
            if (!comps.is_object())
                ctx_.fail("expected an object of \"Type\" or \"Type#n\" to fields");
            for (auto c = comps.begin(); c != comps.end(); ++c) {
                PathScope scc(ctx_, c.key());
                std::string type = c.key();
                size_t index = 0;
                if (const size_t hash = type.find('#'); hash != std::string::npos) {
                    try {
                        index = static_cast<size_t>(std::stoul(type.substr(hash + 1)));
                    } catch (...) {
                        ctx_.fail("expected \"Type#n\"");
                    }
                    type = type.substr(0, hash);
                }
                const TypeInfo* t = ctx_.registry().find(type);
                if (!t) ctx_.fail("unknown component type \"" + type + "\"");
                Component* picked = nullptr;
                size_t seen = 0;
                for (const auto& comp : target->components())
                    if (comp->typeInfo() && comp->typeInfo()->isA(*t) && seen++ == index) {
                        picked = comp.get();
                        break;
                    }
                if (!picked) ctx_.fail("the object has no such component");
                if (!c.value().is_object()) ctx_.fail("expected an object of fields");
                loadFields(*picked, *picked->typeInfo(), c.value(), false);
            }
        }
    }
}

std::unique_ptr<GameObject> Reader::object(const Json& j, const std::string& scope, int depth) {
    if (depth > 64) ctx_.fail("objects nest too deep (prefabs including each other?)");
    if (!j.is_object()) ctx_.fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) {
            PathScope s(ctx_, it.key());
            ctx_.fail("unknown key of an object");
        }
    std::string id;
    if (j.contains("id")) {
        PathScope s(ctx_, "id");
        if (!j["id"].is_string() || j["id"].get<std::string>().empty())
            ctx_.fail("an id is a non-empty text");
        id = j["id"].get<std::string>();
        if (id.find('/') != std::string::npos) ctx_.fail("an id has no '/'");
    }
    std::unique_ptr<GameObject> o;
    if (j.contains("prefab")) {
        if (j.contains("overrides") && !j["overrides"].is_object()) {
            PathScope s(ctx_, "overrides");
            ctx_.fail("expected an object");
        }
        std::string prefab;
        {
            PathScope s(ctx_, "prefab");
            if (!j["prefab"].is_string()) ctx_.fail("expected a prefab name");
            prefab = j["prefab"].get<std::string>();
        }
        const std::string instanceScope =
            scope + (id.empty() ? "#" + std::to_string(++anonymous_) : id) + "/";
        std::string error;
        const Json* pj = world_.content().json(world_.content().prefabFile(prefab), error);
        if (!pj) {
            PathScope s(ctx_, "prefab");
            ctx_.fail(error);
        }
        {
            PathScope s(ctx_, "prefab(" + prefab + ")");
            const auto saved = ctx_.resolver();
            ctx_.setResolver(makeResolver(instanceScope));
            o = object(*pj, instanceScope, depth + 1);
            ctx_.setResolver(saved);
        }
        if (!id.empty()) registerId(*o, scope + id);
        if (!j.contains("name") && !pj->contains("name")) o->setName(id.empty() ? prefab : id);
        header(*o, j, scope, true);
        if (j.contains("overrides")) overrides(*o, j["overrides"], instanceScope);
    } else {
        if (j.contains("overrides")) {
            PathScope s(ctx_, "overrides");
            ctx_.fail("overrides belong to prefab instances");
        }
        o = world_.makeStagedObject(id.empty() ? "Object" : id);
        if (!id.empty()) registerId(*o, scope + id);
        header(*o, j, scope, false);
    }
    if (j.contains("components")) components(*o, j["components"]);
    if (j.contains("children")) {
        PathScope s(ctx_, "children");
        const Json& ch = j["children"];
        if (!ch.is_array()) ctx_.fail("expected a list of objects");
        for (size_t i = 0; i < ch.size(); ++i) {
            PathScope si(ctx_, i);
            auto child = object(ch[i], scope, depth + 1);
            world_.attachChild(*o, std::move(child));
        }
    }
    return o;
}

}  // namespace

bool SceneLoader::readScene(const std::string& file,
                            std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
    const std::string fullPath = world_.content().path(file);
    const Json* j = world_.content().json(file, error);
    if (!j) return false;
    LoadContext ctx(world_.registry(), world_.layers());
    ctx.setWorld(&world_);
    Reader reader(world_, ctx);
    std::vector<std::unique_ptr<GameObject>> built;
    try {
        if (!j->is_object()) ctx.fail("a scene file is an object with \"objects\"");
        for (auto it = j->begin(); it != j->end(); ++it)
            if (it.key() != "objects") {
                PathScope s(ctx, it.key());
                ctx.fail("unknown key of a scene");
            }
        if (!j->contains("objects")) ctx.fail("a scene file has \"objects\"");
        const Json& objs = (*j)["objects"];
        PathScope s(ctx, "objects");
        if (!objs.is_array()) ctx.fail("expected a list of objects");
        for (size_t i = 0; i < objs.size(); ++i) {
            PathScope si(ctx, i);
            built.push_back(reader.object(objs[i], "", 0));
        }
        ctx.resolveReferences();
    } catch (const LoadError& e) {
        error = fullPath + ": " + e.path + ": " + e.reason;
        return false;
    }
    roots = std::move(built);
    return true;
}

std::unique_ptr<GameObject> SceneLoader::readPrefab(const std::string& prefab, std::string& error) {
    const std::string file = world_.content().prefabFile(prefab);
    const Json* j = world_.content().json(file, error);
    if (!j) return nullptr;
    LoadContext ctx(world_.registry(), world_.layers());
    ctx.setWorld(&world_);
    Reader reader(world_, ctx);
    try {
        auto o = reader.object(*j, "", 0);
        ctx.resolveReferences();
        return o;
    } catch (const LoadError& e) {
        error = world_.content().path(file) + ": " + e.path + ": " + e.reason;
        return nullptr;
    }
}

GameObject* spawnPrefab(World& world, const std::string& prefab, Transform* parent,
                        std::string& error) {
    SceneLoader loader(world);
    auto o = loader.readPrefab(prefab, error);
    if (!o) return nullptr;
    GameObject* ref = o.get();
    Scene* scene = world.loadedScene() ? world.loadedScene() : &world.persistentScene();
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(o));
    world.adoptRoots(*scene, std::move(roots));
    if (parent) ref->transform().setParent(parent, false);
    return ref;
}

}  // namespace sl
