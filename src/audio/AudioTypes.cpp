// Registration of the audio subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerAudioTypes(Registry& r) { (void)r; }

}  // namespace sl
