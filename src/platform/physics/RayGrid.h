// Hashed grid of unit cells over the colliders, for short rays: a ray about a tile long
// touches one or two cells holding a few colliders, which costs less than a walk down the ray
// tree. A collider spanning many cells is kept aside and offered to every ray. The grid holds
// each collider's cell range only; shapes are read from the colliders, so a collider that
// moves within its cells needs nothing, and one that leaves them asks for a rebuild.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"

namespace sl {

class Collider;
class GameObject;
struct ColliderShape;

class RayGrid {
public:
    struct Cells {
        int lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};
    };
    struct Item {
        Collider* collider = nullptr;  // null once removed
        const GameObject* object = nullptr;
        uint32_t layers = 0;  // the object's layer as a mask bit, as of the last refresh
        Cells cells;
    };

    // Builds over the colliders' current shapes; item i is colliders[i].
    void build(const std::vector<Collider*>& colliders,
               const std::vector<const ColliderShape*>& shapes);
    // The collider no longer takes part.
    void remove(size_t i);
    // True while the shape still lies in the cells the item was filed under.
    bool holds(size_t i, const ColliderShape& shape) const;
    // False when no item is on the mask's layers (as of the last build or refresh).
    bool mayHold(LayerMask mask) const { return (layersHeld_ & mask.bits) != 0; }
    // Reads every item's layer again (after objects changed layers).
    void refreshLayers();

    // Cells cover world units centred on whole numbers; far coordinates all fall in the edge
    // cells.
    static constexpr float kReach = 1e6f;
    static constexpr float kShortest = 2.0f;

    // Rays the grid may answer: short, from an origin that is a number within reach.
    static bool isShort(const Vec3& o, float maxT) {
        return maxT <= kShortest && std::fabs(o.x) < kReach && std::fabs(o.y) < kReach &&
               std::fabs(o.z) < kReach;
    }
    // The cells a short ray from o along unit d up to maxT may touch; false when they are too
    // many for the grid to answer it.
    static bool cellsOfRay(const Vec3& o, const Vec3& d, float maxT, Cells& cells);
    // Calls visit(item) for every collider on the layers whose cells meet the ray's; a
    // collider may be offered more than once.
    template <class F>
    void visit(const Cells& ray, uint32_t layers, F&& visit) const;

private:
    static Cells cellsOf(const Vec3& min, const Vec3& max, float shrink);
    static Cells cellsOfShape(const ColliderShape& s);
    static bool meets(const Cells& a, const Cells& b) {
        for (int k = 0; k < 3; ++k)
            if (a.hi[k] < b.lo[k] || b.hi[k] < a.lo[k]) return false;
        return true;
    }
    static int cellCount(const Cells& c);
    size_t bucket(int x, int y, int z) const {
        const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^
                           static_cast<uint32_t>(y) * 19349663u ^
                           static_cast<uint32_t>(z) * 83492791u;
        return (h ^ (h >> 15)) & mask_;
    }

    std::vector<Item> items_;
    std::vector<uint32_t> start_;         // bucket b's items are entries_[start_[b], start_[b + 1])
    std::vector<uint32_t> entries_;       // item indices by bucket
    std::vector<uint32_t> large_;         // items offered to every ray
    std::vector<uint32_t> small_, next_;  // a build's work lists, kept so rebuilds reuse them
    size_t mask_ = 0;                     // bucket count - 1
    uint32_t layersHeld_ = 0;
};

template <class F>
void RayGrid::visit(const Cells& ray, uint32_t layers, F&& visit) const {
    if ((layersHeld_ & layers) == 0) return;
    const auto offer = [&](uint32_t index) {
        const Item& it = items_[index];
        if (it.collider && (it.layers & layers) && meets(it.cells, ray)) visit(it);
    };
    if (!start_.empty())
        for (int z = ray.lo[2]; z <= ray.hi[2]; ++z)
            for (int y = ray.lo[1]; y <= ray.hi[1]; ++y)
                for (int x = ray.lo[0]; x <= ray.hi[0]; ++x) {
                    const size_t b = bucket(x, y, z);
                    for (uint32_t e = start_[b]; e < start_[b + 1]; ++e)
                        offer(entries_[e]);
                }
    for (uint32_t index : large_)
        offer(index);
}

}  // namespace sl
