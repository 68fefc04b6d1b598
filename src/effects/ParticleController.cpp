/*
 * Compares the checkpoint counter with a fixed range each frame, turning emission on at the start
 * and off at the end, after which a delayed sequence deactivates the object.
 */
#include "effects/ParticleController.h"

#include "flow/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/ParticleSystem.h"

namespace sl {

namespace {
int checkpoint() {
    return GameManager::Instance ? GameManager::Instance->CurrentCheckpoint : 0;
}
}  // namespace

void ParticleController::onFirstFrame() {
    particles = getComponent<ParticleSystem>();
    // Halves round to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    start = roundHalfEven(ActiveDuration.x);
    end = roundHalfEven(ActiveDuration.y);
    const int now = checkpoint();
    if (now < start) return;
    // Past the range the object goes at once. Exactly at the end it still starts, and onFrame then
    // stops it with the usual delay.
    if (now > end) {
        gameObject().setActive(false);
        return;
    }
    started = true;
    if (particles) particles->emissionEnabled = true;
}

void ParticleController::onFrame() {
    const int now = checkpoint();
    if (!started && now >= start) {
        started = true;
        if (particles) particles->emissionEnabled = true;
    }
    if (started && !ended && now >= end) EnableParticles(false);
}

void ParticleController::EnableParticles(bool on) {
    if (on) {
        started = true;
    } else {
        ended = true;
        // The delay leaves particles already emitted time to die out.
        startSequence(Deactivate(8));
    }
    if (particles) particles->emissionEnabled = on;
}

Sequence ParticleController::Deactivate(float time) {
    co_await waitSeconds(time);
    gameObject().setActive(false);
}

}  // namespace sl
