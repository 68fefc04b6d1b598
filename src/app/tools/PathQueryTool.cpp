// stonelight path-query BOARD.json: runs a board file's steps on one path search.
#include <cstdio>

#include "app/Drivers.h"

namespace sl {

int runPathQuery(const std::vector<std::string>& args) {
    (void)args;
    std::fprintf(stderr, "stonelight path-query: not available in this build yet\n");
    return 2;
}

}  // namespace sl
