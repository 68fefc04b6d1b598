// One list of the subsystems' registration functions. Each subsystem keeps its own in
// <folder>/<Folder>Types.cpp.
#include "GameTypes.h"

#include "platform/Registry.h"

namespace sl {

void registerGameTypes(Registry& r) { (void)r; }

void registerAllTypes(Registry& r) {
    registerPlatformTypes(r);
    registerGameTypes(r);
}

}  // namespace sl
