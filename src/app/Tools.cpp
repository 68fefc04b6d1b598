// The program's tools, by name.
#include "app/Drivers.h"

namespace sl {

int runTool(const std::string& name, const std::vector<std::string>& args) {
    if (name == "path-query") return runPathQuery(args);
    if (name == "check-level") return runCheckLevel(args);
    if (name == "save-dump") return runSaveDump(args);
    if (name == "save-write") return runSaveWrite(args);
    if (name == "save-churn") return runSaveChurn(args);
    if (name == "soak") return runSoak(args);
    // A negative status means that no tool has this name; main tests the sign, so a tool's own
    // status must be 0 or more.
    return -1;
}

}  // namespace sl
