// Sets up a world as the program runs it: the registry with every type, the folders, the
// project file (layers, build list), the seed, the screen size and the launch options.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace sl {

struct Boot {
    std::unique_ptr<Registry> registry;
    std::unique_ptr<World> world;
};

// Folders the program uses when the options name none (XDG on Linux).
std::string defaultContentDir();
std::string defaultDataDir();
std::string defaultConfigDir();

// Returns "" or a message saying what is wrong (for example a faulty project file).
std::string bootWorld(const Options& options, Boot& out);

// The scene a run starts in: --scene, the level of --level, or build position 0.
std::string startScene(const Options& options, World& world);

}  // namespace sl
