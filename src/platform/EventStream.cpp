// Event stream.
#include "platform/EventStream.h"

namespace sl {

// Copies the kind and then the fields into one ordered event for the listeners, and builds nothing
// while there are none.
void EventStream::emit(const std::string& kind, const nlohmann::ordered_json& fields) {
    if (listeners_.empty()) return;
    nlohmann::ordered_json e;
    e["kind"] = kind;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            e[it.key()] = it.value();
    listeners_.call(e);
}

}  // namespace sl
