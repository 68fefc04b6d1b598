// Platform log.
#include "platform/Log.h"

#include <cstdio>

namespace sl {

void Log::write(const std::string& line) {
    // Stored first, so a listener that reads lines() already finds this line.
    lines_.push_back(line);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    listeners_.call(line);
}

}  // namespace sl
