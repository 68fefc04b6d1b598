// Content reading context: deferred references.
#include "platform/LoadContext.h"

#include "platform/GameObject.h"

namespace sl {

void LoadContext::deferReference(RefBase& ref, const Json& written, Picker pick) {
    // The path and resolver are captured now because both can change before resolveReferences()
    // runs. `ref` is held as a plain pointer, so the field must stay at its address until then.
    pending_.push_back({&ref, written, std::move(pick), path(), resolver_});
}

bool LoadContext::resolveReferences() {
    // Moving the list out leaves nothing pending even when a fault returns early; references
    // before the fault stay filled, later ones untouched.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        const Json* id = &p.written;
        if (p.written.is_object()) {
            const auto it = p.written.find("id");
            id = it == p.written.end() ? nullptr : &*it;
        }
        if (!id || !id->is_string())
            return failAt(p.path, "a reference is an id or {\"id\": ..., \"component\": ...}");
        const std::string& name = id->get_ref<const std::string&>();
        // Without a resolver, every reference counts as dangling.
        GameObject* target = p.resolver ? p.resolver(name) : nullptr;
        if (!target) return failAt(p.path, "dangling reference to " + excerpt(*id));
        std::string why;
        Object* picked = p.pick(*target, p.written, why);
        if (!picked) return failAt(p.path, "reference to " + excerpt(*id) + ": " + why);
        p.ref->reset(picked);
    }
    return true;
}

}  // namespace sl
