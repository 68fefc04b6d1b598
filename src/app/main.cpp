// stonelight: the game (desktop window), its headless runner and its tools.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Drivers.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // A first word without a leading dash names a tool, which receives the arguments after it. An
    // empty first argument goes to the option parser instead.
    if (!args.empty() && !args[0].empty() && args[0][0] != '-') {
        const int status = sl::runTool(args[0], {args.begin() + 1, args.end()});
        if (status >= 0) return status;
        std::fprintf(stderr, "stonelight: unknown tool %s\n%s", args[0].c_str(),
                     sl::usage().c_str());
        return 2;
    }
    sl::Options options;
    const std::string error = sl::parseOptions(args, options);
    // Help arrives through the error text but is a successful request: it prints to standard
    // output and returns 0, where errors return 2.
    if (error == "help") {
        std::printf("%s", sl::usage().c_str());
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "stonelight: %s\n%s", error.c_str(), sl::usage().c_str());
        return 2;
    }
    return options.headless ? sl::runHeadless(options) : sl::runWindowed(options);
}
