// Content path guard.
#include "platform/ContentPath.h"

namespace sl {

bool isContentPath(std::string_view path) {
    // Backslashes and colons are refused everywhere, which rules out Windows separators and drive
    // prefixes.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The `<=` allows one more pass after a trailing slash: "a/" then yields an empty last part
    // and is refused, as "a//b" is.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace sl
