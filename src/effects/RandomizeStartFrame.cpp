/*
 * Starts the Cycle animation at a random offset from 0 to 1, so objects sharing it do not move in
 * step.
 */
#include "effects/RandomizeStartFrame.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace sl {

void RandomizeStartFrame::onFirstFrame() {
    if (Animator* a = getComponent<Animator>())
        a->play("Cycle", 0, world().random().range(0.0f, 1.0f));
}

}  // namespace sl
