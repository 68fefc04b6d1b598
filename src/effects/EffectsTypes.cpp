// Registration of the effect helpers' types.
#include "GameTypes.h"
#include "board/WaypointGlobals.h"
#include "effects/ObjectPooler.h"
#include "effects/ParticleController.h"
#include "effects/RandomizeStartFrame.h"
#include "effects/WaitAndWoo.h"
#include "platform/Registry.h"
#include "ui/UIMessage.h"

namespace sl {

void registerEffectsTypes(Registry& r) {
    // The container and the list of copies are left out because onCreate builds them.
    r.component<ObjectPooler>("ObjectPooler")
        .field("pooledObject", &ObjectPooler::pooledObject)
        .field("pooledAmount", &ObjectPooler::pooledAmount)
        .field("willGrow", &ObjectPooler::willGrow)
        .field("createContainer", &ObjectPooler::createContainer);
    // The whole-number start and end are worked out from this range once, on the first frame, so
    // changing it later has no effect.
    r.component<ParticleController>("ParticleController")
        .field("ActiveDuration", &ParticleController::ActiveDuration);
    // Has nothing to set; it acts once, on its first frame.
    r.component<RandomizeStartFrame>("RandomizeStartFrame");
    r.component<WaitAndWoo>("WaitAndWoo")
        .field("weightedPlatform", &WaitAndWoo::weightedPlatform)
        .field("uiMessage", &WaitAndWoo::uiMessage);
}

}  // namespace sl
