// Registration of the flow subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerFlowTypes(Registry& r) { (void)r; }

}  // namespace sl
