// The latest collider changes per layer, with the boxes they touched: callers that keep ray
// results for a place ask whether anything changed there since they cast. Each layer keeps its
// last few changes; older ones are only known to have happened.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"

namespace sl {

class ChangeLog {
public:
    // Records a change on the layer within the box (bounds that are not numbers count for
    // everywhere).
    void changed(const Vec3& min, const Vec3& max, int layer);
    // The time of the latest change on the mask's layers; it only grows.
    uint64_t latest(LayerMask mask) const;
    // True when a change on the mask's layers after `since` may have reached the box.
    bool changedSince(uint64_t since, const Vec3& min, const Vec3& max, LayerMask mask) const;

private:
    struct Entry {
        Vec3 min, max;
        uint64_t time;
    };
    // The most changes a layer keeps, and the most a caller looks through before it takes
    // the place as changed.
    static constexpr size_t kKept = 64;
    static constexpr size_t kLooked = 16;

    struct Layer {
        std::vector<Entry> ring;  // up to kKept, the newest at next - 1
        size_t next = 0;
        uint64_t latest = 0;
        bool dropped = false;  // older entries were overwritten
    };

    uint64_t clock_ = 0;
    std::array<Layer, 32> layers_;
};

}  // namespace sl
