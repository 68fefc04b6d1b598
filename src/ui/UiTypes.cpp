// Registration of the ui subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerUiTypes(Registry& r) { (void)r; }

}  // namespace sl
