// Structured events (scene loads, log lines, analytics, sounds, ...) for tools and tests.
// The headless runner writes them as JSON lines; nothing in the game reads them.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Listeners.h"

namespace sl {

class EventStream {
public:
    using Listener = std::function<void(const nlohmann::ordered_json& event)>;

    // Adds "kind" first, then the given fields, to an event and hands it to the listeners.
    void emit(const std::string& kind, const nlohmann::ordered_json& fields = {});
    int addListener(Listener l) { return listeners_.add(std::move(l)); }
    void removeListener(int id) { listeners_.remove(id); }
    bool hasListeners() const { return !listeners_.empty(); }

private:
    Listeners<const nlohmann::ordered_json&> listeners_;
};

}  // namespace sl
