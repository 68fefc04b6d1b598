// When a scene has loaded, the route search casts its rays around every option at once, so the
// first tap of a level finds them kept instead of paying for all of them.
#pragma once

#include "platform/World.h"

namespace sl {

class RouteWarmUp : public WorldSystem {
public:
    explicit RouteWarmUp(World& world) : world_(world) {}
    void onSceneLoaded(Scene& scene) override;

private:
    World& world_;
};

}  // namespace sl
