// Fuzz target for the board file reader of the path query tool, and for the searches it runs
// on whatever board it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameTypes.h"
#include "app/Boot.h"
#include "app/tools/BoardFile.h"
#include "platform/Content.h"
#include "platform/Registry.h"
#include "platform/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    Registry registry;
    registerAllTypes(registry);
    const std::string text(reinterpret_cast<const char*>(data), size);
    BoardFile board;
    std::string error;
    if (!board.parse(text, "fuzz.json", registry, error)) return 0;
    WorldPaths paths;
    paths.content = defaultContentDir();
    World world(registry, paths);
    world.log().setEcho(false);
    ReadError project;
    if (!world.content().loadProject(project) || !board.build(world, error)) return 0;
    board.run();
    return 0;
}
