// Fuzz target for the level format: reading and checking a level file, and for whatever it
// accepts, building the scene and asking the route search as check-level does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameTypes.h"
#include "app/Boot.h"
#include "level/LevelSource.h"
#include "platform/Content.h"
#include "platform/Registry.h"
#include "platform/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    static Registry* registry = [] {
        auto* r = new Registry;
        registerAllTypes(*r);
        return r;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelFile level;
    std::vector<LevelFault> faults;
    if (!readCheckedLevel(text, "Fuzz.level", "Fuzz", *registry, level, faults)) return 0;
    WorldPaths paths;
    paths.content = defaultContentDir();
    World world(*registry, paths);
    world.log().setEcho(false);
    ReadError error;
    if (!world.content().loadProject(error)) return 0;
    checkLevelText(text, "Fuzz.level", "Fuzz", world, level, faults);
    return 0;
}
