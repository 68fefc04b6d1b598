// The desktop mode. Without a window backend in this build it says so and stops.
#include <cstdio>

#include "app/Drivers.h"

namespace sl {

int runDesktop(const Options& options) {
    (void)options;
    std::fprintf(stderr,
                 "stonelight: this build has no desktop window yet; run with --headless "
                 "(see --help)\n");
    return 1;
}

}  // namespace sl
