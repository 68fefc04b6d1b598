// Registration of the camera subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerCameraTypes(Registry& r) { (void)r; }

}  // namespace sl
