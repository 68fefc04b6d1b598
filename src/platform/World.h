// The running world: owns the scenes and their objects, steps frames in the documented order
// (Component.h), and holds the engine facilities the game reaches through its components:
// time, input, log, events, the random generator, timed sequences, the registry, the layer
// table, the settings store and the systems (physics, animation, audio, rendering, ...).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/EventStream.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

namespace sl {

class Registry;
class SceneManager;
class Settings;
class Content;
class World;

// A scene: an ordered list of root objects. The world has the persistent scene (objects
// kept across loads) and at most one loaded scene.
class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool persistent() const { return persistent_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    int buildIndex_ = -1;
    bool persistent_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// An engine facility with frame hooks. Systems are made on first use by world.system<T>()
// (T needs a constructor taking World&) and are called in the order they were made.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void onInput() {}     // frame step 1: input for this frame has been read
    virtual void onContacts() {}  // frame step 2: deliver trigger contacts
    virtual void onAnimate() {}   // frame step 6: advance animation
    virtual void onRender() {}    // frame step 8: draw
    virtual void onEndFrame() {}  // after deferred destruction
    virtual void onSceneUnloading(Scene&) {}
    virtual void onSceneLoaded(Scene&) {}
};

// Where content files and user files live; set up by the driver.
struct WorldPaths {
    std::string content;  // content/ folder
    std::string data;     // persistent data folder (saves, analytics)
    std::string config;   // settings store folder
};

// Options from the command line that the game reads when it starts.
struct LaunchOptions {
    std::string scene;
    int world = 0, level = 0, checkpoint = -1;  // a level to start in; 0 = none
    bool frameTimeOverlay = false;
};

class World {
public:
    World(const Registry& registry, WorldPaths paths = {});
    ~World();
    World(const World&) = delete;

    // Facilities.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    EventStream& events() { return events_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    const Registry& registry() const { return registry_; }
    Layers& layers() { return layers_; }
    const Layers& layers() const { return layers_; }
    SceneManager& scenes();
    Settings& settings();
    Content& content();
    const WorldPaths& paths() const { return paths_; }
    LaunchOptions& launch() { return launch_; }
    // Real seconds since the epoch; the headless runner fixes it for repeatable runs.
    double wallClockSeconds() const;
    void setWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }

    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;
    void addSystem(std::type_index type, std::unique_ptr<WorldSystem> s);

    // Objects. New objects go into the loaded scene (or the persistent one when none is).
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Copies an object tree (a template) with its components; references inside the tree
    // point into the copy. The copy's creation hooks run before this returns.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    // Deferred to the end of the frame (at once outside a frame).
    void destroy(GameObject& o);
    void destroy(Component& c);
    void destroyImmediate(GameObject& o);
    void destroyImmediate(Component& c);
    // Marks a root object (or the root of the given object) to survive scene loads.
    void keepAcrossLoads(GameObject& o);

    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Active object by name anywhere, or by path "Root/Child".
    GameObject* find(std::string_view nameOrPath) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    void forEachObject(const std::function<void(GameObject&)>& f, bool includeInactive) const;

    Scene& persistentScene() { return *persistent_; }
    Scene* loadedScene() { return loaded_.get(); }
    const Scene* loadedScene() const { return loaded_.get(); }

    // One frame of `deltaTime` real seconds (scaled by the time scale for game time).
    void step(float deltaTime);
    bool inFrame() const { return inFrame_; }
    // Calls a registered method on a component after `delay` game seconds.
    void invoke(Component& c, std::string_view method, float delay);

    // Bumped whenever the hierarchy, activity or component sets change.
    uint64_t structureVersion() const { return structureVersion_; }
    // The last pose version handed out: unchanged means no transform moved since.
    uint64_t poseCounter() const { return poseCounter_; }
    // Bumped whenever an object's layer changes (physics keeps the layers of its trees).
    uint64_t layerVersion() const { return layerVersion_; }

private:
    // The scene manager, the scene loader and the object model work the world's internals;
    // nothing else builds scenes or objects but through them.
    friend class SceneManager;
    friend class SceneLoader;
    friend class SceneReader;
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend GameObject* spawnPrefab(World& world, const std::string& prefab, Transform* parent,
                                   std::string& error);

    // Scene plumbing (used by SceneManager and loaders).
    void unloadScene();
    Scene& beginScene(std::string name, int buildIndex);
    // Moves staged roots into the scene and runs their creation hooks in execution order.
    void adoptRoots(Scene& scene, std::vector<std::unique_ptr<GameObject>> roots);
    // Objects built outside any scene (staging) until adoptRoots.
    std::unique_ptr<GameObject> makeStagedObject(std::string name);
    void setRequestedSceneChange(std::function<void()> change) { sceneChange_ = std::move(change); }
    bool sceneChangeRequested() const { return static_cast<bool>(sceneChange_); }
    // Tells the systems that a scene finished loading (its creation hooks have run).
    void notifySceneLoaded(Scene& scene);

    // Hook plumbing, used by GameObject, Component and Transform.
    void structureChanged() { ++structureVersion_; }
    void layerChanged() { ++layerVersion_; }
    uint64_t nextPoseVersion() { return ++poseCounter_; }
    void componentAdded(Component& c);
    void setComponentEnabled(Component& c, bool on);
    void objectActivityChanged(GameObject& o);
    // Takes an object out of its parent's children or its scene's roots.
    std::unique_ptr<GameObject> detach(GameObject& o);
    // Sets the scene of an object tree (and whether it is in the world).
    void reassignScene(GameObject& o, Scene* scene);
    // Adds a staged child under a staged or live parent (loaders and copies).
    void attachChild(GameObject& parent, std::unique_ptr<GameObject> child);

    struct Invocation {
        Ref<Component> target;
        std::string method;
        double left;
    };

    void runCreation(std::vector<Component*> components);
    void activate(Component& c);
    void deactivate(Component& c);
    void refreshActivity(GameObject& o, bool parentActive);
    void destroyNow(GameObject& o);
    void destroyNow(Component& c);
    void destroyComponentsOf(GameObject& o);
    void collectDestroy(GameObject& o, std::vector<GameObject*>& out);
    void rebuildFrameList();
    void runPhase(const std::vector<Component*>& list, void (Component::*hook)());
    void runStarts();
    void flushDestroy();
    void freeGraveyard();
    void copyTree(const GameObject& from, GameObject& to,
                  std::unordered_map<const Object*, Object*>& map,
                  std::vector<Component*>& created);

    const Registry& registry_;
    WorldPaths paths_;
    LaunchOptions launch_;
    Time time_;
    Input input_;
    Log log_;
    EventStream events_;
    Random random_;
    Scheduler scheduler_;
    Layers layers_;
    std::function<double()> wallClock_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Content> content_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> loaded_;

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;

    std::vector<Ref<Component>> startQueue_;
    // Components whose type overrides onFrame, onLateFrame, onInterface, in execution order.
    std::vector<Component*> frameList_;
    std::vector<Component*> lateFrameList_;
    std::vector<Component*> interfaceList_;
    uint64_t frameListVersion_ = 0;
    uint64_t structureVersion_ = 1;
    uint64_t poseCounter_ = 1;
    uint64_t layerVersion_ = 1;

    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::vector<Invocation> invocations_;
    std::function<void()> sceneChange_;
    bool inFrame_ = false;
    bool tearingDown_ = false;
};

template <class T>
T& World::system() {
    for (auto& [type, s] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T&>(*s);
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    addSystem(typeid(T), std::move(s));
    return ref;
}

template <class T>
T* World::findSystem() const {
    for (auto& [type, s] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!found)
                if (T* t = o.getComponent<T>()) found = t;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject(
        [&](GameObject& o) {
            for (T* t : o.getComponents<T>())
                out.push_back(t);
        },
        includeInactive);
    return out;
}

}  // namespace sl
