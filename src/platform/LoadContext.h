// What a field reader needs while a content file is read: the registry, the layer table, the
// JSON path of the value being read (for error messages) and references to resolve once every
// object of the file exists. A fault throws LoadError, which the loader turns into one message
// naming the file, the path and the reason.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace sl {

class Registry;
class Layers;
class GameObject;
class World;
using Json = nlohmann::json;

struct LoadError : std::runtime_error {
    std::string path;
    std::string reason;
    LoadError(std::string p, std::string r)
        : std::runtime_error(p + ": " + r), path(std::move(p)), reason(std::move(r)) {}
};

class LoadContext {
public:
    // Picks the referenced object on the target GameObject (the object itself, its transform
    // or one of its components), or returns nullptr with a reason.
    using Picker =
        std::function<Object*(GameObject& target, const Json& written, std::string& why)>;
    // Finds an object by the id written in the file (scoped by the prefab being read).
    using Resolver = std::function<GameObject*(const std::string& id)>;

    LoadContext(const Registry& registry, const Layers& layers)
        : registry_(registry), layers_(layers) {}

    const Registry& registry() const { return registry_; }
    const Layers& layers() const { return layers_; }
    // The world whose content is read (asset fields such as materials load through it);
    // nullptr when a file is read without one.
    World* world() const { return world_; }
    void setWorld(World* w) { world_ = w; }

    // JSON path of the value being read, such as "objects[3].components[1].tileOption".
    std::string path() const;
    void push(std::string segment);
    void pushIndex(size_t index);
    void pop();
    [[noreturn]] void fail(const std::string& reason) const;

    // Records a reference to fill once all objects exist. `written` is the JSON value: an id
    // string, or {"id": ..., "component": TypeName, "index": n}.
    void deferReference(RefBase& ref, const Json& written, Picker pick);
    void setResolver(Resolver r) { resolver_ = std::move(r); }
    const Resolver& resolver() const { return resolver_; }

    // Resolves every deferred reference; throws LoadError on a dangling one.
    void resolveReferences();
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
    std::vector<std::string> path_;
    std::vector<Pending> pending_;
    Resolver resolver_;
    World* world_ = nullptr;
};

// Pushes a path segment for the lifetime of the scope.
class PathScope {
public:
    PathScope(LoadContext& c, std::string segment) : c_(c) { c_.push(std::move(segment)); }
    PathScope(LoadContext& c, size_t index) : c_(c) { c_.pushIndex(index); }
    ~PathScope() { c_.pop(); }
    PathScope(const PathScope&) = delete;

private:
    LoadContext& c_;
};

}  // namespace sl
