// stonelight save-dump FILE and save-write DUMP OUT.
#include <cstdio>

#include "app/Drivers.h"

namespace sl {

int runSaveDump(const std::vector<std::string>& args) {
    (void)args;
    std::fprintf(stderr, "stonelight save-dump: not available in this build yet\n");
    return 124;
}

int runSaveWrite(const std::vector<std::string>& args) {
    (void)args;
    std::fprintf(stderr, "stonelight save-write: not available in this build yet\n");
    return 2;
}

}  // namespace sl
