// Registration of the checkpoints subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerCheckpointsTypes(Registry& r) { (void)r; }

}  // namespace sl
