// Scene loading.
#include "platform/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace sl {

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

// Returns an empty name for a position outside the list, which the callers treat as no scene. The
// negative test comes first because the cast would turn -1 into a huge number.
std::string SceneManager::resolve(int buildIndex) const {
    const auto& list = world_.content().buildList();
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) return "";
    return list[static_cast<size_t>(buildIndex)];
}

// The order of adding matters: when two sources have the same scene name, the one added first is
// used.
void SceneManager::addSource(std::unique_ptr<SceneSource> source) {
    sources_.push_back(std::move(source));
}

// Null means that no source has the scene, so it has to come from the content files.
SceneSource* SceneManager::sourceOf(std::string_view name) const {
    for (const auto& s : sources_)
        if (s->has(name)) return s.get();
    return nullptr;
}

// Sources are asked before the files, in the same order as in load(), so a source hides a scene
// file of the same name.
bool SceneManager::exists(std::string_view name) const {
    if (name.empty()) return false;
    return sourceOf(name) || files::exists(world_.content().path(world_.content().sceneFile(name)));
}

// Build list names come first in their own order, so their places match the build positions; the
// rest follow sorted, without duplicates.
std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> out = world_.content().buildList();
    std::vector<std::string> others;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    // Subfolders are not entered.
    for (const auto& entry :
         std::filesystem::directory_iterator(world_.content().path("scenes"), ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() != ".json") continue;
        const std::string name = p.stem().string();
        if (std::find(out.begin(), out.end(), name) == out.end()) others.push_back(name);
    }
    // Checked against both lists, since a source may repeat a build name, a file's name or a name
    // from another source.
    for (const auto& s : sources_)
        for (const std::string& name : s->names())
            if (std::find(out.begin(), out.end(), name) == out.end() &&
                std::find(others.begin(), others.end(), name) == others.end())
                others.push_back(name);
    std::sort(others.begin(), others.end());
    out.insert(out.end(), others.begin(), others.end());
    return out;
}

std::string SceneManager::missingScene(std::string_view name) const {
    std::string list;
    for (const auto& n : sceneNames())
        list += (list.empty() ? "" : ", ") + n;
    return "there is no scene \"" + std::string(name) + "\" (scenes: " + list + ")";
}

// Replaces the scene at once and returns an empty text on success, else the message, which is also
// logged. loadScene() puts this call off while a frame runs.
std::string SceneManager::load(const std::string& name) {
    if (!exists(name)) {
        const std::string error = missingScene(name);
        world_.log().write(error);
        return error;
    }
    SceneLoader loader(world_);
    std::vector<std::unique_ptr<GameObject>> roots;
    ReadError error;
    // Read first: a faulty file leaves the running scene as it is.
    bool read = false;
    if (SceneSource* source = sourceOf(name)) {
        Json scene;
        std::string file;
        // The document is built only if the source could deliver it; either step fills the same
        // error.
        read = source->read(name, scene, file, error) &&
               loader.readDocument(scene, file, roots, error);
    } else {
        read = loader.readScene(world_.content().sceneFile(name), roots, error);
    }
    if (!read) {
        world_.log().write("Scene " + name + " not loaded: " + error.message());
        return error.message();
    }
    activate(name, std::move(roots));
    return "";
}

// Called only with a fully built tree. The loading flag is cleared after the roots are adopted and
// before listeners are told, so they see a finished load.
void SceneManager::activate(const std::string& name,
                            std::vector<std::unique_ptr<GameObject>> roots) {
    loading_ = true;
    Scene& scene = world_.beginScene(name, world_.content().buildIndexOf(name));
    world_.adoptRoots(scene, std::move(roots));
    loading_ = false;
    world_.notifySceneLoaded(scene);
    world_.events().emit("sceneLoaded", {{"name", name}});
}

// Skips the check for a known name and writes no log, as the scene comes from the caller, who gets
// the error. The running scene stays in place on a fault.
bool SceneManager::loadDocument(const std::string& name, const Json& scene, const std::string& file,
                                ReadError& error) {
    SceneLoader loader(world_);
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!loader.readDocument(scene, file, roots, error)) return false;
    activate(name, std::move(roots));
    return true;
}

// True means the name is known and the load was run or queued. A fault found while reading goes to
// the log.
bool SceneManager::loadScene(std::string_view nameView) {
    const std::string name(nameView);
    if (!exists(name)) {
        world_.log().write(missingScene(name));
        return false;
    }
    if (!world_.inFrame()) {
        load(name);
        return true;
    }
    // The name is captured as an owned copy, because the caller's view may be gone when the
    // request runs.
    world_.setRequestedSceneChange([this, name] { load(name); });
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    const std::string name = resolve(buildIndex);
    if (name.empty()) {
        world_.log().write("No scene at build position " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(name);
}

// Only notes the request; endOfFrame() does the work and also finds out whether the scene is
// missing. A new request takes the place of a pending one, whose handle is then no longer
// advanced.
std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->scene_ = std::string(name);
    async_ = op;
    return op;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
    const std::string name = resolve(buildIndex);
    auto op = loadSceneAsync(name);
    if (name.empty()) {
        world_.log().write("No scene at build position " + std::to_string(buildIndex));
        // The handle comes back already finished, so a caller waiting for it does not wait
        // forever, and endOfFrame() has nothing to pick up.
        op->failed_ = true;
        op->done_ = true;
        async_.reset();
    }
    return op;
}

std::string SceneManager::loadNow(std::string_view name) {
    return load(std::string(name));
}

// Moves a pending load on by one step per call: first the read check, then the activation in a
// later call. A successful load so takes at least two calls.
void SceneManager::endOfFrame() {
    if (!async_) return;
    // This copy keeps the handle alive after the member is reset below.
    auto op = async_;
    if (!op->read_) {
        // Reading happens in one go; the file is small next to a frame. A source's scene is read
        // when it is built.
        ReadError error;
        if (!sourceOf(op->scene_) &&
            !world_.content().json(world_.content().sceneFile(op->scene_), error)) {
            world_.log().write("Scene " + op->scene_ + " not loaded: " + error.message());
            op->failed_ = true;
            op->done_ = true;
            async_.reset();
            return;
        }
        op->read_ = true;
        op->progress_ = 0.9f;
        return;
    }
    // While activation is held back, the load waits at progress 0.9 and is tried again on the next
    // call.
    if (!op->allowSceneActivation) return;
    // Cleared before loading, so that a new asynchronous request made by code that runs during the
    // load is kept.
    async_.reset();
    const std::string error = load(op->scene_);
    // Faults in building the objects appear only here, since the earlier step just read the file.
    // Progress reaches 1 in both cases, so the failed flag tells them apart.
    op->failed_ = !error.empty();
    op->progress_ = 1.0f;
    op->done_ = true;
}

std::string SceneManager::activeSceneName() const {
    const Scene* s = world_.loadedScene();
    return s ? s->name() : "";
}

int SceneManager::activeBuildIndex() const {
    const Scene* s = world_.loadedScene();
    // Without a loaded scene the result is -1, which resolve() never accepts as a position.
    return s ? s->buildIndex() : -1;
}

}  // namespace sl
