// Registration of the mechanisms subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerMechanismsTypes(Registry& r) { (void)r; }

}  // namespace sl
