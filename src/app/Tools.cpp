// The program's tools, by name.
#include "app/Drivers.h"

namespace sl {

int runTool(const std::string& name, const std::vector<std::string>& args) {
    (void)args;
    (void)name;
    return -1;
}

}  // namespace sl
