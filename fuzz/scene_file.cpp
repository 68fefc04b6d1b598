// Fuzz target for scene and prefab documents: the scene loader reads one (a prefab is one of
// its objects) and, when it accepts it, builds it into a world with the game's types, as a scene
// file or a tool's board is loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sl;
    World* world = fuzz::FuzzWorld::get();
    if (!world) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    JsonReader r("Fuzz.scene");
    Json scene;
    if (!parseJson(text, scene, r)) return 0;
    ReadError error;
    if (world->scenes().loadDocument("Fuzz", scene, "Fuzz.scene", error)) world->step(1.0f / 60.0f);
    return 0;
}
