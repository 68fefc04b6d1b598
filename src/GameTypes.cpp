// One list of the subsystems' registration functions; each subsystem keeps its own in
// <folder>/<Folder>Types.cpp. Enumerations and bases come before the types that use them.
#include "GameTypes.h"

#include "platform/PlatformTypes.h"
#include "platform/Registry.h"

namespace sl {

void registerGameTypes(Registry& r) {
    registerBoardTypes(r);
    registerCharactersTypes(r);
    registerInputTypes(r);
    registerCameraTypes(r);
    registerSceneryTypes(r);
    registerMechanismsTypes(r);
    registerEffectsTypes(r);
    registerDoorTypes(r);
    registerCheckpointsTypes(r);
    registerFlowTypes(r);
    registerUiTypes(r);
    registerAudioTypes(r);
}

void registerAllTypes(Registry& r) {
    registerPlatformTypes(r);
    registerGameTypes(r);
}

}  // namespace sl
