// stonelight check-level NAME|FILE...: every fault of each level, as FILE:LINE: fault lines
// (status 2), or one summary line for each level that has none (status 0).
#include <cstdio>
#include <filesystem>

#include "GameTypes.h"
#include "app/Boot.h"
#include "app/Drivers.h"
#include "level/LevelSource.h"
#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace sl {

namespace {

// Checks one level; prints its faults or its summary and returns whether it has none.
bool checkOne(const std::string& arg, Registry& registry) {
    // A name is a level of the content folder; anything with a folder or an extension is a file.
    const bool isFile = arg.find_first_of("/\\.") != std::string::npos;
    WorldPaths paths;
    paths.content = defaultContentDir();
    const std::string file = isFile ? arg : files::join(paths.content, levelFile(arg));
    const std::string name = std::filesystem::path(file).stem().string();
    LevelFile level;
    level.file = file;
    std::vector<LevelFault> faults;
    std::string text, why;
    if (!files::readFile(file, text, &why)) {
        std::printf("%s: cannot be read%s\n", file.c_str(),
                    why.empty() ? "" : (" (" + why + ")").c_str());
        return false;
    }
    // Only the project file is read: no data or settings folder is touched.
    World world(registry, paths);
    world.log().setEcho(false);
    ReadError project;
    if (!world.content().loadProject(project))
        faults.push_back({0, project.message()});
    else
        checkLevelText(text, file, name, world, level, faults);
    for (const LevelFault& f : faults)
        std::printf("%s\n", describe(level, f).c_str());
    if (!faults.empty()) return false;
    std::printf("%s: %zu tiles, %zu checkpoints, %zu camera positions, no faults\n", file.c_str(),
                level.tiles.size(), level.checkpoints.size(), level.cameras.size());
    return true;
}

}  // namespace

int runCheckLevel(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: stonelight check-level NAME|FILE...\n");
        return 2;
    }
    Registry registry;
    registerAllTypes(registry);
    bool clean = true;
    for (const std::string& a : args)
        clean = checkOne(a, registry) && clean;
    std::fflush(stdout);
    return clean ? 0 : 2;
}

}  // namespace sl
