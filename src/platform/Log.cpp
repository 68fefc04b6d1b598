// Platform log.
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace sl {

void Log::write(const std::string& line) {
    lines_.push_back(line);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    // Listeners may add or remove listeners; iterate a copy.
    auto copy = listeners_;
    for (auto& [id, l] : copy) l(line);
}

int Log::addListener(Listener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    return nextId_++;
}

void Log::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& p) { return p.first == id; }),
                     listeners_.end());
}

}  // namespace sl
