// Registration of the characters subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerCharactersTypes(Registry& r) { (void)r; }

}  // namespace sl
