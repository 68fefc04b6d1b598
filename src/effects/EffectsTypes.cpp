// Registration of the effect helpers' types.
#include "GameTypes.h"
#include "effects/ObjectPooler.h"
#include "effects/ParticleController.h"
#include "effects/RandomizeStartFrame.h"
#include "platform/Registry.h"

namespace sl {

void registerEffectsTypes(Registry& r) {
    r.component<ObjectPooler>("ObjectPooler")
        .field("pooledObject", &ObjectPooler::pooledObject)
        .field("pooledAmount", &ObjectPooler::pooledAmount)
        .field("willGrow", &ObjectPooler::willGrow)
        .field("createContainer", &ObjectPooler::createContainer);
    r.component<ParticleController>("ParticleController")
        .field("ActiveDuration", &ParticleController::ActiveDuration);
    r.component<RandomizeStartFrame>("RandomizeStartFrame");
}

}  // namespace sl
