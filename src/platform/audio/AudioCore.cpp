// The audio system's shared state.
#include "platform/audio/AudioCore.h"

namespace sl {
std::string defaultSoundFolder(World& world) {
#ifdef SL_SOUNDS_DIR
    (void)world;
    return SL_SOUNDS_DIR;
#else
    return files::join(world.content().root(), "audio/sounds");
#endif
}

}  // namespace sl
