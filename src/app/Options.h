// Command line of the stonelight program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sl {

struct Options {
    bool headless = false;
    std::string scene;
    int world = 0, level = 0, checkpoint = -1;
    std::string dataDir, configDir, contentDir;
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    long frames = -1;
    std::string script;
    std::string events;  // "" = standard output
    std::string screenshot;
    std::string audioOut;
    std::string record;  // "" = no recording
    int width = 540, height = 960;
    bool sizeGiven = false;  // --size was given (else the desktop window fits the screen)
    bool frameTimeOverlay = false;
    bool fullscreen = false;
};

// Parses the options after the program name; returns an error message or "".
std::string parseOptions(const std::vector<std::string>& args, Options& out);
std::string usage();

}  // namespace sl
