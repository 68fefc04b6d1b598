// One world per fuzzing process for the targets that build scenes: the game's types, the
// shipped content and its caches (prefabs, meshes, drawn pictures) are set up once, and each
// input starts from an empty world again. Built per input, they held those targets to a few
// dozen inputs a second.
#pragma once

#include <memory>
#include <vector>

#include "GameTypes.h"
#include "app/Boot.h"
#include "platform/Content.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace sl::fuzz {

class FuzzWorld {
public:
    // Null when the shipped project cannot be read (then every input is skipped).
    static World* get() {
        static const std::unique_ptr<FuzzWorld> shared = [] {
            auto w = std::make_unique<FuzzWorld>();
            ReadError error;
            return w->world_->content().loadProject(error) ? std::move(w) : nullptr;
        }();
        if (!shared) return nullptr;
        shared->clear();
        return shared->world_.get();
    }

    FuzzWorld() {
        registerAllTypes(registry_);
        WorldPaths paths;
        paths.content = defaultContentDir();
        world_ = std::make_unique<World>(registry_, paths);
        world_->log().setEcho(false);
    }

    const Registry& registry() const { return registry_; }

private:
    // What the last input left: its scene, and the managers it kept across loads.
    void clear() {
        ReadError error;
        world_->scenes().loadDocument("Empty", Json{{"objects", Json::array()}}, "Empty", error);
        std::vector<GameObject*> kept;
        for (const auto& root : world_->persistentScene().roots())
            kept.push_back(root.get());
        for (GameObject* o : kept)
            world_->destroyImmediate(*o);
    }

    Registry registry_;
    std::unique_ptr<World> world_;
};

}  // namespace sl::fuzz
