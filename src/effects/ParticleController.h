// Lets a particle effect run only during a range of checkpoints: it waits before the first,
// emits through them, stops at the last and switches its object off eight seconds later.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class ParticleSystem;
class Registry;

class ParticleController : public Component {
public:
    Vec2 ActiveDuration{0, 6};  // what checkpoints it will remain active for

private:
    friend void registerEffectsTypes(Registry& r);
    int start = 0, end = 0;
    bool started = false, ended = false;
    Ref<ParticleSystem> particles;

public:
    bool Started() const { return started; }
    bool Ended() const { return ended; }

    void onFirstFrame() override;
    void onFrame() override;
    void EnableParticles(bool on);
    Sequence Deactivate(float time);
};

}  // namespace sl
