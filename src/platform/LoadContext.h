// What a field reader needs while a content file is read, beyond the JsonReader's path and
// fault: the registry, the layer table, the world whose assets fields load, and references to
// resolve once every object of the file exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/JsonReader.h"
#include "platform/Object.h"

namespace sl {

class Registry;
class Layers;
class GameObject;
class World;

class LoadContext : public JsonReader {
public:
    // Picks the referenced object on the target GameObject (the object itself, its transform
    // or one of its components), or returns nullptr with a reason.
    using Picker =
        std::function<Object*(GameObject& target, const Json& written, std::string& why)>;
    // Finds an object by the id written in the file (scoped by the prefab being read).
    using Resolver = std::function<GameObject*(const std::string& id)>;

    LoadContext(const Registry& registry, const Layers& layers, std::string file = {})
        : JsonReader(std::move(file)), registry_(registry), layers_(layers) {}

    const Registry& registry() const { return registry_; }
    const Layers& layers() const { return layers_; }
    // The world whose content is read (asset fields such as materials load through it);
    // nullptr when a file is read without one.
    World* world() const { return world_; }
    void setWorld(World* w) { world_ = w; }

    // Records a reference to fill once all objects exist. `written` is the JSON value: an id
    // string, or {"id": ..., "component": TypeName, "index": n}.
    void deferReference(RefBase& ref, const Json& written, Picker pick);
    void setResolver(Resolver r) { resolver_ = std::move(r); }
    const Resolver& resolver() const { return resolver_; }

    // Resolves every deferred reference; false with the fault of the first dangling one.
    bool resolveReferences();
    bool hasPending() const { return !pending_.empty(); }

    struct Pending {
        RefBase* ref;
        Json written;
        Picker pick;
        std::string path;
        Resolver resolver;
    };

private:
    const Registry& registry_;
    const Layers& layers_;
    std::vector<Pending> pending_;
    Resolver resolver_;
    World* world_ = nullptr;
};

}  // namespace sl
