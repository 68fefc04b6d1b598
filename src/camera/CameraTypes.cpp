// Registration of the camera subsystem's types.
#include "GameTypes.h"
#include "camera/CameraMaster.h"
#include "camera/CameraPosition.h"
#include "camera/CameraPositionsManager.h"
#include "platform/Registry.h"

namespace sl {

void registerCameraTypes(Registry& r) {
    r.component<CameraMaster>("CameraMaster")
        .order(-40)
        .field("camCenter", &CameraMaster::camCenter)
        .field("currentPosition", &CameraMaster::currentPosition);
    r.component<CameraPosition>("CameraPosition").field("timeToNext", &CameraPosition::timeToNext);
    r.component<CameraPositionsManager>("CameraPositionsManager")
        .order(-40)
        .field("cameraPositions", &CameraPositionsManager::cameraPositions);
}

}  // namespace sl
