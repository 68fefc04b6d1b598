// The running world: object ownership, activation, destruction, copies and the frame loop.
#include "platform/World.h"

#include <algorithm>
#include <chrono>

#include "platform/Content.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/storage/FileWriter.h"

namespace sl {

// Keeps object trees alive and runs their hooks in a fixed order. Trees are built staged, without
// a scene, and enter the world through adoptRoots or attachChild; runCreation then creates and
// enables their components, and runStarts gives them their first frame during step. Each change to
// the trees bumps structureVersion_, which tells runPhase to rebuild its lists of raw component
// pointers. Destroyed objects and components therefore move to a graveyard instead of being freed,
// and their memory goes only at the end of step, on a scene unload or in the destructor.
World::World(const Registry& registry, WorldPaths paths)
    : registry_(registry), paths_(std::move(paths)) {
    // The persistent scene exists as long as the world does, so other code uses it without a null
    // check; loaded_ may be null.
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "Persistent";
    persistent_->persistent_ = true;
    content_ = std::make_unique<Content>(*this, paths_.content);
    sceneManager_ = std::make_unique<SceneManager>(*this);
    settings_ = std::make_unique<Settings>(log_, paths_.config);
    // Settings are written off the game thread, in order with the other user files.
    settings_->setWriter([this](const std::string& path, std::string text) {
        FileWriter::WriteOptions options;
        options.failure = "Settings not saved";
        system<FileWriter>().write(path, std::move(text), options);
    });
}

World::~World() {
    tearingDown_ = true;
    // Hooks run while every object still exists; memory goes afterwards.
    unloadScene();
    // The roots leave the scene first, so lookups made by the hooks below no longer find them, and
    // each root is owned by the graveyard before its hooks run.
    auto roots = std::move(persistent_->roots_);
    persistent_->roots_.clear();
    for (auto& r : roots) {
        GameObject& o = *r;
        graveyardObjects_.push_back(std::move(r));
        if (!o.destroyed()) {
            std::vector<GameObject*> tree;
            collectDestroy(o, tree);
            for (GameObject* g : tree)
                for (auto& c : g->components_)
                    deactivate(*c);
            for (GameObject* g : tree)
                for (auto& c : g->components_)
                    if (c->created_ && !c->destroyed()) c->onDestroy();
        }
    }
    // Explicit order: left to member destruction, the graveyards, declared after systems_, would
    // go first. This way systems and pending sequences go while the components they may point to
    // still exist.
    systems_.clear();
    scheduler_.clear();
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

SceneManager& World::scenes() {
    return *sceneManager_;
}
Settings& World::settings() {
    return *settings_;
}
Content& World::content() {
    return *content_;
}

double World::wallClockSeconds() const {
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The caller must add a type once only: system<T>() and findSystem<T>() return the first match.
// Growing the list moves just the owning pointers, so references to systems stay valid.
void World::addSystem(std::type_index type, std::unique_ptr<WorldSystem> s) {
    systems_.emplace_back(type, std::move(s));
}

// --- objects ---------------------------------------------------------------------------

std::unique_ptr<GameObject> World::makeStagedObject(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject& World::createObject(std::string name, Transform* parent) {
    auto o = makeStagedObject(std::move(name));
    GameObject& ref = *o;
    if (parent) {
        attachChild(parent->gameObject(), std::move(o));
        // Under a staged parent inWorld_ stays false, and activity is left to be worked out when
        // the whole tree is adopted.
        if (ref.inWorld_) objectActivityChanged(ref);
    } else {
        Scene& scene = loaded_ ? *loaded_ : *persistent_;
        std::vector<std::unique_ptr<GameObject>> roots;
        roots.push_back(std::move(o));
        adoptRoots(scene, std::move(roots));
    }
    return ref;
}

// Links the child and passes the parent's scene down its subtree, but neither updates activity nor
// runs hooks; callers such as createObject and instantiate do that next.
void World::attachChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    GameObject& c = *child;
    c.parent_ = &parent;
    parent.children_.push_back(std::move(child));
    reassignScene(c, parent.scene_);
    // A watcher hears only the first change after a read, so the flag is cleared first to make the
    // new parent count as a fresh change even if the transform was already dirty.
    c.transform_.dirty_ = false;
    c.transform_.markDirty();
    structureChanged();
}

void World::reassignScene(GameObject& o, Scene* scene) {
    o.scene_ = scene;
    o.inWorld_ = scene != nullptr;
    for (auto& c : o.children_)
        reassignScene(*c, scene);
}

// Hands ownership to the caller, or nullptr when no list holds the object, as with a staged root.
// parent_ and scene_ keep their old values, so a caller that reuses the object must reset them.
// Erasing shifts the list, so do not call this while iterating over it.
std::unique_ptr<GameObject> World::detach(GameObject& o) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (o.parent_)
        list = &o.parent_->children_;
    else if (o.scene_)
        list = &o.scene_->roots_;
    if (!list) return nullptr;
    auto it =
        std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    structureChanged();
    return self;
}

// Works in three passes: all roots join the scene, then activity is set through every tree, then
// the creation hooks run. The first hook thus already sees all the adopted objects in place.
void World::adoptRoots(Scene& scene, std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<Component*> created;
    std::vector<GameObject*> adopted;
    for (auto& r : roots) {
        r->parent_ = nullptr;
        reassignScene(*r, &scene);
        adopted.push_back(r.get());
        scene.roots_.push_back(std::move(r));
    }
    structureChanged();
    std::function<void(GameObject&, bool)> walk = [&](GameObject& o, bool parentActive) {
        o.activeInHierarchy_ = parentActive && o.activeSelf_;
        o.transform_.dirty_ = false;
        o.transform_.markDirty();
        if (o.activeInHierarchy_)
            for (auto& c : o.components_)
                created.push_back(c.get());
        for (auto& ch : o.children_)
            walk(*ch, o.activeInHierarchy_);
    };
    for (GameObject* o : adopted)
        walk(*o, true);
    runCreation(std::move(created));
}

void World::componentAdded(Component& c) {
    structureChanged();
    // On an inactive object nothing runs yet; refreshActivity passes the component to runCreation
    // once the object becomes active.
    if (c.gameObject_->activeInHierarchy_) runCreation({&c});
}

// Creates and enables components one by one, by type order: each gets onCreate and onEnable before
// the next gets onCreate. The sort is stable, so orders 0, -10, 0 run as the -10 first, then the
// two zeros in their incoming tree order.
void World::runCreation(std::vector<Component*> list) {
    std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
        const int oa = a->type_ ? a->type_->order : 0;
        const int ob = b->type_ ? b->type_->order : 0;
        return oa < ob;
    });
    // Handles instead of pointers, because a hook may destroy components that come later in the
    // list.
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->gameObject_->pendingDestroy_ || !c->gameObject_->activeInHierarchy_) continue;
        if (!c->created_) {
            // Set before the hook, so that a nested pass started from onCreate, for example by
            // enabling the component, does not create it twice.
            c->created_ = true;
            c->onCreate();
        }
        // Fetched and checked again, since onCreate may have destroyed, disabled or deactivated
        // its own component.
        c = r.get();
        if (c && c->enabled_ && c->gameObject_->activeInHierarchy_ &&
            !c->gameObject_->pendingDestroy_)
            activate(*c);
    }
}

// enableLive_ records that onEnable ran without a matching onDisable, which keeps the two hooks
// paired however often this is called. startQueued_ stops a component that is switched off and on
// before its first frame from being queued twice.
void World::activate(Component& c) {
    if (c.enableLive_ || !c.created_) return;
    c.enableLive_ = true;
    c.onEnable();
    if (!c.started_ && !c.startQueued_ && !c.destroyed()) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void World::deactivate(Component& c) {
    if (!c.enableLive_) return;
    c.enableLive_ = false;
    c.onDisable();
    // Stopped after onDisable, so sequences started by that hook end as well.
    scheduler_.stopAll(c);
}

// The caller must set enabled_ before turning on a component not yet created, because runCreation
// reads it before activating. On an inactive object no hook runs now; the flag takes effect when
// the object is activated.
void World::setComponentEnabled(Component& c, bool on) {
    if (!c.gameObject_->activeInHierarchy_ || c.gameObject_->pendingDestroy_) return;
    if (on) {
        if (!c.created_)
            runCreation({&c});
        else
            activate(c);
    } else {
        deactivate(c);
    }
}

void World::objectActivityChanged(GameObject& o) {
    const bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
    refreshActivity(o, parentActive);
}

// Disables components at once during the walk, but collects those to enable until every flag in
// the tree is updated, so they start in execution order across the whole tree. A child whose own
// activeSelf_ is false stays off when its parent turns on: its state does not change, so it is not
// collected.
void World::refreshActivity(GameObject& root, bool rootParentActive) {
    std::vector<Component*> toActivate;
    std::function<void(GameObject&, bool)> walk = [&](GameObject& o, bool parentActive) {
        const bool now = parentActive && o.activeSelf_;
        if (now != o.activeInHierarchy_) {
            o.activeInHierarchy_ = now;
            if (now) {
                for (auto& c : o.components_)
                    toActivate.push_back(c.get());
            } else {
                for (auto& c : o.components_)
                    deactivate(*c);
            }
        }
        for (auto& ch : o.children_)
            walk(*ch, now);
    };
    walk(root, rootParentActive);
    if (!toActivate.empty()) runCreation(std::move(toActivate));
}

void World::keepAcrossLoads(GameObject& o) {
    GameObject* root = &o;
    while (root->parent_)
        root = root->parent_;
    // Nothing to do for a tree that is already persistent, or for a staged one, which has no scene
    // to leave.
    if (root->scene_ == persistent_.get() || !root->scene_) return;
    std::unique_ptr<GameObject> self = detach(*root);
    if (!self) return;
    // Only ownership and scene change here; no hooks run, and activity and placement stay as they
    // were.
    reassignScene(*root, persistent_.get());
    persistent_->roots_.push_back(std::move(self));
    structureChanged();
}

// --- destruction -----------------------------------------------------------------------

void World::destroy(GameObject& o) {
    if (o.destroyed()) return;
    // A load also defers destruction, although it may run outside the frame proper; step flushes
    // the queues again after a scene change.
    if (!inFrame_ && !sceneManager_->loading()) {
        destroyNow(o);
        return;
    }
    if (o.pendingDestroy_) return;
    // Prevents double queueing and makes phases, starts and creation skip this object's own
    // components for the rest of the frame. Descendants are not marked and keep running until the
    // flush.
    o.pendingDestroy_ = true;
    destroyObjects_.emplace_back(&o);
}

void World::destroy(Component& c) {
    if (c.destroyed()) return;
    if (!inFrame_ && !sceneManager_->loading()) {
        destroyNow(c);
        return;
    }
    // Components have no pending mark, so this one still gets its hooks until the flush. It may be
    // queued twice; destroyNow ignores the second request.
    destroyComponents_.emplace_back(&c);
}

void World::destroyImmediate(GameObject& o) {
    destroyNow(o);
}
void World::destroyImmediate(Component& c) {
    destroyNow(c);
}

void World::collectDestroy(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children_)
        collectDestroy(*c, out);
}

// Goes over the tree in separate passes: disable everything, run all onDestroy hooks, then detach
// handles. An onDestroy hook can therefore still reach the rest of the tree through handles,
// though every object in it is already inactive.
void World::destroyNow(GameObject& o) {
    if (o.destroyed()) return;
    std::vector<GameObject*> tree;
    collectDestroy(o, tree);
    for (GameObject* g : tree) {
        g->pendingDestroy_ = true;
        for (auto& c : g->components_)
            deactivate(*c);
        g->activeInHierarchy_ = false;
    }
    for (GameObject* g : tree)
        for (auto& c : g->components_)
            if (c->created_ && !c->destroyed()) {
                // Cleared before the hook, so a nested destroy of the same tree from onDestroy
                // does not call it again.
                c->created_ = false;
                c->onDestroy();
            }
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            // Needed again even though deactivate stops sequences: onDestroy may have started new
            // ones, and deactivate returns early for components that were not enabled.
            scheduler_.stopAll(*c);
            c->detachHandles();
        }
        g->transform_.detachHandles();
        g->detachHandles();
    }
    // Only the top object is detached; descendants stay owned by it. Null means a nested call or
    // the world's destructor has already taken ownership.
    std::unique_ptr<GameObject> self = detach(o);
    if (self) graveyardObjects_.push_back(std::move(self));
    structureChanged();
}

void World::destroyNow(Component& c) {
    if (c.destroyed()) return;
    deactivate(c);
    if (c.created_) {
        c.created_ = false;
        c.onDestroy();
    }
    scheduler_.stopAll(c);
    c.detachHandles();
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Kept rather than freed, because the component may be the one whose hook is still
        // running, and the frame lists may still point to it.
        graveyardComponents_.push_back(std::move(*it));
        list.erase(it);
    }
    structureChanged();
}

void World::flushDestroy() {
    // Destroying may queue more; run until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Each queue is moved out before it is worked through, so hooks can queue more without
        // disturbing the loop; those requests are handled in the next round.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) destroyNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (GameObject* o = r.get()) destroyNow(*o);
    }
}

void World::freeGraveyard() {
    // Freeing may destroy coroutine frames and handles; keep it out of the frame's middle.
    auto objs = std::move(graveyardObjects_);
    // Locals are destroyed in reverse order, so separately destroyed components go first, while
    // the objects they belonged to still exist.
    auto comps = std::move(graveyardComponents_);
    graveyardObjects_.clear();
    graveyardComponents_.clear();
}

// --- copies ----------------------------------------------------------------------------

void World::copyTree(const GameObject& from, GameObject& to,
                     std::unordered_map<const Object*, Object*>& map,
                     std::vector<Component*>& created) {
    to.tag_ = from.tag_;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    to.transform_.localPosition_ = from.transform_.localPosition_;
    to.transform_.localRotation_ = from.transform_.localRotation_;
    to.transform_.localScale_ = from.transform_.localScale_;
    // Records original and copy in pairs, so instantiate can redirect references once the whole
    // tree exists.
    map[&from] = &to;
    map[&from.transform_] = &to.transform_;
    for (const auto& c : from.components_) {
        if (c->destroyed()) continue;
        const TypeInfo* t = c->type_;
        // A component whose type is unknown or has no clone function is logged and left out; the
        // rest of the tree is still copied.
        if (!t || !t->clone) {
            log_.write("Cannot copy component " + std::string(c->typeName()) + " of " + from.name_);
            continue;
        }
        auto copy = t->clone(*c);
        copy->type_ = t;
        copy->gameObject_ = &to;
        map[c.get()] = copy.get();
        created.push_back(copy.get());
        to.components_.push_back(std::move(copy));
    }
    for (const auto& ch : from.children_) {
        auto child = makeStagedObject(ch->name_);
        GameObject& cref = *child;
        // Linked by hand without attachChild, because the copy has no scene yet; instantiate sets
        // the scene for the whole tree at once.
        child->parent_ = &to;
        to.children_.push_back(std::move(child));
        copyTree(*ch, cref, map, created);
    }
}

// Copies the tree while staged, redirects references, places the copy and only then runs creation
// hooks, so no hook sees a half-built copy or a reference into the original tree.
GameObject& World::instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> created;
    auto root = makeStagedObject(original.name_);
    GameObject& ref = *root;
    copyTree(original, ref, map, created);
    for (Component* c : created) {
        for (const FieldInfo* f : c->type_->allFields()) {
            if (!f->visitRefs) continue;
            f->visitRefs(static_cast<Component*>(c), registry_, [&](RefBase& r) {
                // Only targets inside the copied tree are in the map. Copying A with child B turns
                // a reference to B into one to B's copy, while a reference to some outside object
                // C stays as it was.
                auto it = map.find(r.object());
                if (it != map.end()) r.reset(it->second);
            });
        }
    }
    if (!parent || !worldPositionStays) {
        // A root's local placement is its world placement. An original at local (1, 0, 0) under an
        // unrotated, unscaled parent at (10, 0, 0) gives a root copy at (11, 0, 0); under a new
        // parent without worldPositionStays the copy keeps (1, 0, 0). Scale stays the local one in
        // both cases.
        if (!parent) {
            ref.transform_.localPosition_ = original.transform_.position();
            ref.transform_.localRotation_ = original.transform_.rotation();
        }
    }
    const Vec3 worldPos = original.transform_.position();
    const Quat worldRot = original.transform_.rotation();
    if (parent) {
        // Collect the copy's components before attaching: creation runs below in one pass.
        attachChild(parent->gameObject(), std::move(root));
        // Must follow the attach, since the local values that give this world placement depend on
        // the new parent.
        if (worldPositionStays) ref.transform_.setPositionAndRotation(worldPos, worldRot);
        if (ref.inWorld_) {
            std::vector<Component*> live;
            std::function<void(GameObject&, bool)> walk = [&](GameObject& o, bool pa) {
                o.activeInHierarchy_ = pa && o.activeSelf_;
                if (o.activeInHierarchy_)
                    for (auto& c : o.components_)
                        live.push_back(c.get());
                for (auto& ch : o.children_)
                    walk(*ch, o.activeInHierarchy_);
            };
            walk(ref, parent->gameObject().activeInHierarchy_);
            runCreation(std::move(live));
        }
    } else {
        Scene& scene = loaded_ ? *loaded_ : *persistent_;
        std::vector<std::unique_ptr<GameObject>> roots;
        roots.push_back(std::move(root));
        adoptRoots(scene, std::move(roots));
    }
    return ref;
}

// --- lookups ---------------------------------------------------------------------------

void World::forEachObject(const std::function<void(GameObject&)>& f, bool includeInactive) const {
    // A plain recursive walker: a recursive std::function would allocate on every call.
    struct Walk {
        const std::function<void(GameObject&)>& f;
        bool includeInactive;
        void operator()(GameObject& o) const {
            if (o.destroyed()) return;
            // Skips the whole subtree, as nothing below an inactive object can be active.
            if (!includeInactive && !o.activeInHierarchy_) return;
            // The callback runs while the root and child lists are being iterated, so it must not
            // create, move or destroy objects.
            f(o);
            for (auto& c : o.children_)
                (*this)(*c);
        }
    };
    const Walk walk{f, includeInactive};
    // Persistent roots come first, so a lookup that keeps its first match prefers them over the
    // loaded scene.
    for (auto& r : persistent_->roots_)
        walk(*r);
    if (loaded_)
        for (auto& r : loaded_->roots_)
            walk(*r);
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            // The walk cannot be stopped early, so later matches are passed over to keep the first
            // one.
            if (!found && o.tag_ == tag) found = &o;
        },
        false);
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject& o) {
            if (o.tag_ == tag) out.push_back(&o);
        },
        false);
    return out;
}

// With a slash, the first part must name an active root and the rest is looked up below it:
// "Arm/Hand/Tip" searches root "Arm" for "Hand/Tip", and goes on to further roots named "Arm" if
// that fails. Without a slash, the name may match at any depth.
GameObject* World::find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const Scene* s : {persistent_.get(), loaded_.get()}) {
            if (!s) continue;
            for (auto& r : s->roots_)
                if (r->name_ == rootName && r->activeInHierarchy_)
                    if (Transform* t = r->transform_.find(nameOrPath.substr(slash + 1)))
                        if (t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!found && o.name_ == nameOrPath) found = &o;
        },
        false);
    return found;
}

// --- scenes ----------------------------------------------------------------------------

void World::unloadScene() {
    if (!loaded_) return;
    // Systems hear of the unload first, while the scene's objects are still intact.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->onSceneUnloading(*loaded_);
    // Copied because destroyNow erases from roots_. A root that another root's hook destroys first
    // stays in the graveyard, so its pointer remains valid and destroyNow just returns.
    std::vector<GameObject*> all;
    for (auto& r : loaded_->roots_)
        all.push_back(r.get());
    for (GameObject* o : all)
        destroyNow(*o);
    flushDestroy();
    // The scene's objects go before the scene itself.
    auto keep = std::move(loaded_);
    freeGraveyard();
    structureChanged();
}

Scene& World::beginScene(std::string name, int buildIndex) {
    unloadScene();
    loaded_ = std::make_unique<Scene>();
    loaded_->name_ = std::move(name);
    loaded_->buildIndex_ = buildIndex;
    time_.timeSinceLevelLoad = 0;
    structureChanged();
    return *loaded_;
}

void World::notifySceneLoaded(Scene& scene) {
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->onSceneLoaded(scene);
}

// --- frame -----------------------------------------------------------------------------

void World::rebuildFrameList() {
    frameList_.clear();
    lateFrameList_.clear();
    interfaceList_.clear();
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        for (auto& c : o.components_) {
            // A component without type information goes by kEveryFrameStep, as nothing tells which
            // hooks it overrides. Inactive and unstarted components are listed too; runPhase
            // filters them, so switching activity needs no new list.
            const unsigned steps = c->type_ ? c->type_->frameSteps : kEveryFrameStep;
            if (steps & kFrameStep) frameList_.push_back(c.get());
            if (steps & kLateFrameStep) lateFrameList_.push_back(c.get());
            if (steps & kInterfaceStep) interfaceList_.push_back(c.get());
        }
        for (auto& ch : o.children_)
            walk(*ch);
    };
    for (auto& r : persistent_->roots_)
        walk(*r);
    if (loaded_)
        for (auto& r : loaded_->roots_)
            walk(*r);
    // The stable sort keeps tree order among components of equal order, persistent scene first.
    for (auto* list : {&frameList_, &lateFrameList_, &interfaceList_})
        std::stable_sort(list->begin(), list->end(), [](const Component* a, const Component* b) {
            const int oa = a->type_ ? a->type_->order : 0;
            const int ob = b->type_ ? b->type_->order : 0;
            return oa < ob;
        });
    frameListVersion_ = structureVersion_;
}

void World::runStarts() {
    // The size is read on every turn, so components that a first-frame hook creates or enables get
    // their own first frame in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared even when the start is skipped, so a component disabled before its first frame
        // is queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->enableLive_ || c->gameObject_->pendingDestroy_) continue;
        c->started_ = true;
        c->onFirstFrame();
    }
    startQueue_.clear();
}

void World::runPhase(const std::vector<Component*>& list, void (Component::*hook)()) {
    // The list parameter refers to one of the members rebuilt here, so the loop below sees the new
    // contents.
    if (frameListVersion_ != structureVersion_) rebuildFrameList();
    // The lists are rebuilt only between phases, so indexing one here stays valid; components
    // destroyed meanwhile stay in memory (the graveyard) until the frame ends.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // started_ keeps out components enabled after runStarts: one created during onFrame gets
        // no onLateFrame this frame, and both hooks from the next one on.
        if (!c->destroyed() && c->started_ && c->enableLive_ && !c->gameObject_->pendingDestroy_)
            (c->*hook)();
    }
}

void World::invoke(Component& c, std::string_view method, float delay) {
    // The name is not checked here; when the call falls due, an unknown method is silently
    // dropped.
    invocations_.push_back({Ref<Component>(&c), std::string(method), static_cast<double>(delay)});
}

void World::step(float deltaTime) {
    // From here until it is cleared, destroy queues its work instead of doing it at once.
    inFrame_ = true;
    // A negative step counts as 0 and a long stall as at most maximumDeltaTime. Game time is then
    // scaled: 0.02 at time scale 0.5 advances it by 0.01.
    const float udt = std::min(std::max(deltaTime, 0.0f), time_.maximumDeltaTime);
    time_.unscaledDeltaTime = udt;
    time_.deltaTime = udt * std::max(time_.timeScale, 0.0f);
    time_.time += time_.deltaTime;
    time_.unscaledTime += udt;
    // Follows the clamped steps, so it falls behind a real clock after a long stall.
    time_.realtimeSinceStartup = time_.unscaledTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    ++time_.frameCount;
    scheduler_.beginFrame(static_cast<uint64_t>(time_.frameCount));

    // Systems are walked by index: a hook may make a new system (its first use).
    // 1. input has been fed; systems that route it (interface widgets) see it first
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->onInput();
    // 2. trigger contacts
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->onContacts();
    // 3. first frames
    runStarts();
    // 4. per frame
    runPhase(frameList_, &Component::onFrame);
    // 5. sequences, then delayed calls
    scheduler_.resume(time_.deltaTime, udt);
    if (!invocations_.empty()) {
        // Moved out first, so calls requested by the methods run below land in the fresh list and
        // wait for the next frame.
        auto due = std::move(invocations_);
        invocations_.clear();
        for (auto& inv : due) {
            inv.left -= time_.deltaTime;
            Component* c = inv.target.get();
            if (!c) continue;
            // The tolerance absorbs rounding: a delay of 0.1 after five steps of 0.02 leaves about
            // 4e-9, which would otherwise cost a sixth step. A call queued before this point in a
            // frame already has that frame's delta taken off, so a delay of 0 runs in the same
            // frame.
            if (inv.left > 1e-6) {
                invocations_.push_back(std::move(inv));
                continue;
            }
            if (c->type_)
                if (const MethodInfo* m = c->type_->method(inv.method)) m->call(*c, {});
        }
    }
    // 6. animation
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->onAnimate();
    // 7. after the per-frame steps
    runPhase(lateFrameList_, &Component::onLateFrame);
    // 8. drawing, then interface drawing
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->onRender();
    runPhase(interfaceList_, &Component::onInterface);
    // 9. deferred destruction, then a requested scene change
    flushDestroy();
    input_.endFrame();
    inFrame_ = false;
    if (sceneChange_) {
        // Taken out before it runs, so the change can itself request another, which then waits for
        // the end of the next step.
        auto change = std::move(sceneChange_);
        sceneChange_ = nullptr;
        change();
        flushDestroy();
    }
    sceneManager_->endOfFrame();
    // The frame lists may still hold pointers to what is freed here, but each destruction bumped
    // structureVersion_, so runPhase rebuilds them before reading.
    freeGraveyard();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->onEndFrame();
}

}  // namespace sl
