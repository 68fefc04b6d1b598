// What the route search's rays found around one option: per side (right, -right, forward,
// -forward) whether a wall blocks it, the tile beside it at the same height and the tile one
// level below that. Kept with the option and trusted while no collider changed in the box the
// rays stay in and the option's pose and the search's masks are what they were.
#pragma once

#include <cstdint>

namespace sl {

class GameObject;

struct SideProbe {
    struct Results {
        uint64_t stamp = 0;  // the physics world's ray stamp the results are known to hold at
        uint64_t pose = 0;   // 0: nothing cast yet
        uint32_t tileMask = 0, blockMask = 0;
        bool blockedCast[4] = {};
        bool blocked[4] = {};
        bool tileCast[4] = {};
        GameObject* tile[4] = {};
        bool belowCast[4] = {};
        GameObject* below[4] = {};
    };
    Results r;

    SideProbe() = default;
    // A copied option stands elsewhere: it starts without results.
    SideProbe(const SideProbe&) {}
    SideProbe& operator=(const SideProbe&) {
        r = Results{};
        return *this;
    }
};

}  // namespace sl
