// Registration of the camera subsystem's types.
#include "GameTypes.h"
#include "camera/CameraMaster.h"
#include "camera/CameraPosition.h"
#include "camera/CameraPositionsManager.h"
#include "platform/Registry.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

namespace sl {

// Each string is the name the registry holds for a member, so renaming the member in C++ leaves
// that name as it was.
void registerCameraTypes(Registry& r) {
    // The positions exist before the rig caches them.
    r.component<CameraPositionsManager>("CameraPositionsManager")
        .order(-41)
        .field("cameraPositions", &CameraPositionsManager::cameraPositions);
    // The rig's onCreate reads the positions manager once and nothing refreshes it later, so
    // running ahead of order -41 would leave the rig unable to move for the whole level.
    r.component<CameraMaster>("CameraMaster")
        .order(-40)
        .field("camCenter", &CameraMaster::camCenter)
        .field("camPosition", &CameraMaster::camPosition)
        .field("camMain", &CameraMaster::camMain)
        .field("revealTitle", &CameraMaster::revealTitle)
        .field("currentPosition", &CameraMaster::currentPosition)
        .field("shakeAnim", &CameraMaster::shakeAnim)
        .method("Shake", &CameraMaster::Shake)
        .method("Impact", &CameraMaster::Impact)
        .method("NextPosition", &CameraMaster::NextPosition);
    r.component<CameraPosition>("CameraPosition")
        .field("timeToNext", &CameraPosition::timeToNext)
        .field("translationEase", &CameraPosition::translationEase)
        .field("rotationEase", &CameraPosition::rotationEase)
        .field("FOV", &CameraPosition::FOV);
    // Has no fields because it finds the rig through CameraMaster::Instance at each call.
    r.component<CameraShaker>("CameraShaker")
        .method("Shake", &CameraShaker::Shake)
        .method("Impact", &CameraShaker::Impact);
}

}  // namespace sl
