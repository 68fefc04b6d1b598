// Registration of the input subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerInputTypes(Registry& r) { (void)r; }

}  // namespace sl
