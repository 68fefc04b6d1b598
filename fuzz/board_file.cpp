// Fuzz target for the board file reader of the path query tool, and for the searches it runs
// on whatever board it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "app/tools/BoardFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    World* world = fuzz::FuzzWorld::get();
    if (!world) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    BoardFile board;
    std::string error;
    if (!board.parse(text, "fuzz.json", world->registry(), error) || !board.build(*world, error))
        return 0;
    board.run();
    return 0;
}
