// Registration of the engine layer's own component types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerPlatformTypes(Registry& r) { (void)r; }

}  // namespace sl
