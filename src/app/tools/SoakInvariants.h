// What must hold in every frame of play, whatever the player does: checked by the soak after
// each frame. Rules that need a game piece (characters, checkpoints, buttons of a kind) apply
// wherever that piece exists, so later scenes and mechanisms are covered by themselves.
#pragma once

#include <array>
#include <string>

#include "platform/Math.h"
#include "platform/World.h"

namespace sl {

class SoakInvariants {
public:
    // "" when every rule holds in the world's present frame, else the first rule broken.
    std::string check(World& world);

private:
    // What a character looked like when it last made progress along a route.
    struct Progress {
        Vec3 position{0, 0, 0};
        size_t route = 0;
        const void* tile = nullptr;
        int state = -1;
        double since = 0;  // game time of that look
    };

    std::string characters(World& world);
    std::string tiles(World& world);
    std::string counters(World& world);
    std::string objects(World& world);
    std::string sequences(World& world);

    std::array<Progress, 4> progress_{};
    double restingSince_ = -1;  // game time since which no character walks, climbs or settles
    // The scene the pad counts were last read in and its time since loading then: a scene seen
    // for the first time has not begun (its start clears the counts on its first frame).
    const void* countedScene_ = nullptr;
    double countedSince_ = -1;
};

}  // namespace sl
