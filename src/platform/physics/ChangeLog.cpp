// Per-layer rings of recent changes, looked through newest first.
#include "platform/physics/ChangeLog.h"

#include <algorithm>
#include <cmath>

namespace sl {

// Stamps changes with one clock shared by the layers and keeps their boxes in the layer's ring, so
// a caller can hold on to the time from latest and later pass it to changedSince. That search
// walks back from the newest entry and answers yes rather than look for long.
void ChangeLog::changed(const Vec3& min, const Vec3& max, int layer) {
    if (layer < 0 || layer >= 32) return;
    Layer& l = layers_[static_cast<size_t>(layer)];
    Entry e{min, max, ++clock_};
    for (int k = 0; k < 3; ++k)
        if (std::isnan(min[k]) || std::isnan(max[k])) {
            // Comparisons with NaN are false and would hide the change, whereas an infinite box
            // overlaps the rest.
            e.min = Vec3(-INFINITY);
            e.max = Vec3(INFINITY);
        }
    if (l.ring.size() < kKept)
        l.ring.push_back(e);
    else {
        l.ring[l.next] = e;
        l.dropped = true;
    }
    l.next = (l.next + 1) % kKept;
    l.latest = e.time;
}

uint64_t ChangeLog::latest(LayerMask mask) const {
    uint64_t t = 0;
    // Clears the lowest set bit each round: a mask of binary 1010 visits layers 1 and 3.
    for (uint32_t bits = mask.bits; bits != 0; bits &= bits - 1)
        t = std::max(t, layers_[static_cast<size_t>(__builtin_ctz(bits))].latest);
    return t;
}

bool ChangeLog::changedSince(uint64_t since, const Vec3& min, const Vec3& max,
                             LayerMask mask) const {
    for (uint32_t bits = mask.bits; bits != 0; bits &= bits - 1) {
        const Layer& l = layers_[static_cast<size_t>(__builtin_ctz(bits))];
        if (l.latest <= since) continue;
        const size_t count = l.ring.size();
        size_t i = l.next;
        for (size_t looked = 0;; ++looked) {
            // Changes older than the ring holds, or more than are worth looking through.
            if (looked == count) return l.dropped;
            if (looked == kLooked) return true;
            i = (i + count - 1) % count;
            const Entry& e = l.ring[i];
            // Times fall going back, so the remaining entries are older still.
            if (e.time <= since) break;
            if (e.min.x <= max.x && min.x <= e.max.x && e.min.y <= max.y && min.y <= e.max.y &&
                e.min.z <= max.z && min.z <= e.max.z)
                return true;
        }
    }
    return false;
}

}  // namespace sl
