// Event stream.
#include "platform/EventStream.h"

#include <algorithm>

namespace sl {

void EventStream::emit(const std::string& kind, const nlohmann::ordered_json& fields) {
    if (listeners_.empty()) return;
    nlohmann::ordered_json e;
    e["kind"] = kind;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) e[it.key()] = it.value();
    auto copy = listeners_;
    for (auto& [id, l] : copy) l(e);
}

int EventStream::addListener(Listener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    return nextId_++;
}

void EventStream::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& p) { return p.first == id; }),
                     listeners_.end());
}

}  // namespace sl
