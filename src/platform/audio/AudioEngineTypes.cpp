// Registration of the engine's audio types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerAudioEngineTypes(Registry& r) {
    (void)r;
}

}  // namespace sl
