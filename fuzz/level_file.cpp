// Fuzz target for the level format: reading and checking a level file, and for whatever it
// accepts, building the scene and asking the route search as check-level does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "level/LevelSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    World* world = fuzz::FuzzWorld::get();
    if (!world) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelFile level;
    std::vector<LevelFault> faults;
    checkLevelText(text, "Fuzz.level", "Fuzz", *world, level, faults);
    return 0;
}
