// Registration of the engine's render types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerRenderTypes(Registry& r) { (void)r; }

}  // namespace sl
