// Content reading context.
#include "platform/LoadContext.h"

#include "platform/GameObject.h"

namespace sl {

std::string LoadContext::path() const {
    std::string out;
    for (const auto& s : path_) {
        if (!out.empty() && s[0] != '[') out += '.';
        out += s;
    }
    return out.empty() ? "(top)" : out;
}

void LoadContext::push(std::string segment) {
    path_.push_back(std::move(segment));
}
void LoadContext::pushIndex(size_t i) {
    path_.push_back("[" + std::to_string(i) + "]");
}
void LoadContext::pop() {
    if (!path_.empty()) path_.pop_back();
}

void LoadContext::fail(const std::string& reason) const {
    throw LoadError(path(), reason);
}

void LoadContext::deferReference(RefBase& ref, const Json& written, Picker pick) {
    pending_.push_back({&ref, written, std::move(pick), path(), resolver_});
}

void LoadContext::resolveReferences() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        std::string id;
        if (p.written.is_string())
            id = p.written.get<std::string>();
        else if (p.written.is_object() && p.written.contains("id") && p.written["id"].is_string())
            id = p.written["id"].get<std::string>();
        else
            throw LoadError(p.path, "a reference is an id or {\"id\": ..., \"component\": ...}");
        GameObject* target = p.resolver ? p.resolver(id) : nullptr;
        if (!target) throw LoadError(p.path, "dangling reference to \"" + id + "\"");
        std::string why;
        Object* picked = p.pick(*target, p.written, why);
        if (!picked) throw LoadError(p.path, "reference to \"" + id + "\": " + why);
        p.ref->reset(picked);
    }
}

}  // namespace sl
