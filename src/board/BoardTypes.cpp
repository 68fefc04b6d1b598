// Registration of the board subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerBoardTypes(Registry& r) { (void)r; }

}  // namespace sl
