// Scene loading by name or build position: at the end of the frame, or in the background with
// progress and held activation. A background load reads the file on the frame after it was
// asked for, then reports 0.9 and waits while allowSceneActivation is false; activation
// happens at the end of a frame and brings progress to 1. Besides scene files, scenes come from
// the sources the game adds (its levels), which build each as a scene document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonReader.h"

namespace sl {

class GameObject;
class World;

class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool read_ = false;
};

// Scenes that are not scene files (the game's levels, written in a format of their own): a source
// answers for the names it has and builds each as a document in the scene file format, which is
// then loaded like a scene file. The game adds its sources; the engine knows none of them.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool has(std::string_view name) const = 0;
    // Every name it has, in the order a list shows them.
    virtual std::vector<std::string> names() const = 0;
    // The scene as a document; false with the fault. `file` names the file it comes from.
    virtual bool read(std::string_view name, Json& scene, std::string& file, ReadError& error) = 0;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Queues the load for the end of the frame; outside a frame it happens at once.
    // An unknown scene is logged and ignored (false).
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);

    // Loads at once and returns "" or the loader's message (the runner's first scene, tests).
    std::string loadNow(std::string_view name);
    // Loads at once a scene given as a document in the scene file format (tools build theirs);
    // `file` names it in messages. A faulty one is refused and the running scene stays.
    bool loadDocument(const std::string& name, const Json& scene, const std::string& file,
                      ReadError& error);

    // A source of scenes by name, asked before the scene files.
    void addSource(std::unique_ptr<SceneSource> source);
    // Whether a scene of that name can be loaded; every such name, the build list first.
    bool exists(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // "there is no scene "X" (scenes: A, B, ...)"
    std::string missingScene(std::string_view name) const;

    std::string activeSceneName() const;
    int activeBuildIndex() const;
    bool loading() const { return loading_; }

    // Advances a background load; called by the world at the end of every frame.
    void endOfFrame();

private:
    std::string resolve(int buildIndex) const;
    std::string load(const std::string& name);
    void activate(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
    SceneSource* sourceOf(std::string_view name) const;

    World& world_;
    std::vector<std::unique_ptr<SceneSource>> sources_;
    std::shared_ptr<AsyncSceneLoad> async_;
    bool loading_ = false;
};

}  // namespace sl
