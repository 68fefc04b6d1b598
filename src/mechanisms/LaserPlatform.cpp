#include "mechanisms/LaserPlatform.h"

#include "checkpoints/Checkpoint.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace sl {

void LaserPlatform::onFirstFrame() {
    // The beam stays where it is while the tile follows its master.
    if (gameObject().childCount() > 0) gameObject().child(0).transform().setParent(nullptr, true);
    if (master) transform().setParent(master.get(), true);
    if (myCheckpoint) myCheckpoint->laserPlatforms.emplace_back(this);
}

void LaserPlatform::ActivateTile(bool activate) {
    activated = activate;
    if (activatedAnimator) activatedAnimator->setBool("Open", activate);
}

}  // namespace sl
