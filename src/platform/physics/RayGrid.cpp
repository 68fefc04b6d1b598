// Hashed unit-cell grid for short rays: filing colliders under their cells, and the cells a
// short ray touches.
#include "platform/physics/RayGrid.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/GameObject.h"
#include "platform/physics/Physics.h"

namespace sl {

namespace {

// Colliders are filed under their bounds shrunk by this and rays look in cells of their bounds
// grown by it: a collider and a ray whose bounds meet still share a cell, while a tile exactly
// one cell wide is filed under one cell instead of eight.
constexpr float kMargin = 1e-3f;
constexpr int kMostRayCells = 8;
constexpr int kMostItemCells = 27;

constexpr float kReach = RayGrid::kReach;

// floor(v + 0.5) without the library call; not-a-number falls in the lowest cell.
int cellOf(float v) {
    float c = v + 0.5f;
    c = c > -kReach ? c : -kReach;
    c = c < kReach ? c : kReach;
    const int i = static_cast<int>(c);
    return i - (c < static_cast<float>(i) ? 1 : 0);
}

// cellOf on three coordinates at once.
void cellsOf3(const Vec3& v, int out[3]) {
#if defined(__SSE2__)
    __m128 c = _mm_add_ps(_mm_set_ps(0, v.z, v.y, v.x), _mm_set1_ps(0.5f));
    c = _mm_min_ps(_mm_max_ps(c, _mm_set1_ps(-kReach)), _mm_set1_ps(kReach));
    const __m128i i = _mm_cvttps_epi32(c);
    const __m128 below = _mm_cmplt_ps(c, _mm_cvtepi32_ps(i));
    alignas(16) int lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), _mm_add_epi32(i, _mm_castps_si128(below)));
    out[0] = lanes[0];
    out[1] = lanes[1];
    out[2] = lanes[2];
#else
    for (int k = 0; k < 3; ++k)
        out[k] = cellOf(v[k]);
#endif
}

}  // namespace

RayGrid::Cells RayGrid::cellsOf(const Vec3& min, const Vec3& max, float shrink) {
    Cells c;
    for (int k = 0; k < 3; ++k) {
        float a = min[k] + shrink, b = max[k] - shrink;
        if (a > b) {  // thinner than the margin: filed under its full bounds
            a = min[k];
            b = max[k];
        }
        c.lo[k] = cellOf(a);
        c.hi[k] = cellOf(b);
    }
    return c;
}

// A shape with bounds that are not numbers is filed under every cell.
RayGrid::Cells RayGrid::cellsOfShape(const ColliderShape& s) {
    for (int k = 0; k < 3; ++k)
        if (std::isnan(s.min[k]) || std::isnan(s.max[k])) {
            Cells all;
            for (int a = 0; a < 3; ++a) {
                all.lo[a] = cellOf(-kReach);
                all.hi[a] = cellOf(kReach);
            }
            return all;
        }
    return cellsOf(s.min, s.max, kMargin);
}

int RayGrid::cellCount(const Cells& c) {
    long count = 1;
    for (int k = 0; k < 3; ++k) {
        count *= static_cast<long>(c.hi[k]) - c.lo[k] + 1;
        if (count > (1 << 20)) return 1 << 20;
    }
    return static_cast<int>(count);
}

void RayGrid::build(const std::vector<Collider*>& colliders,
                    const std::vector<const ColliderShape*>& shapes) {
    items_.clear();
    large_.clear();
    layersHeld_ = 0;
    size_t filed = 0;
    std::vector<uint32_t>& small = small_;  // the items filed by cell
    small.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        const ColliderShape& s = *shapes[i];
        Item it;
        it.collider = colliders[i];
        it.object = &colliders[i]->gameObject();
        it.layers = LayerMask::of(it.object->layer()).bits;
        layersHeld_ |= it.layers;
        it.cells = cellsOfShape(s);
        const int count = cellCount(it.cells);
        if (count > kMostItemCells) {
            large_.push_back(static_cast<uint32_t>(i));
        } else {
            small.push_back(static_cast<uint32_t>(i));
            filed += static_cast<size_t>(count);
        }
        items_.push_back(it);
    }
    size_t buckets = 16;
    while (buckets < 2 * filed)
        buckets *= 2;
    mask_ = buckets - 1;
    start_.assign(buckets + 1, 0);
    entries_.resize(filed);
    const auto eachCell = [&](const Item& it, auto&& f) {
        for (int z = it.cells.lo[2]; z <= it.cells.hi[2]; ++z)
            for (int y = it.cells.lo[1]; y <= it.cells.hi[1]; ++y)
                for (int x = it.cells.lo[0]; x <= it.cells.hi[0]; ++x)
                    f(bucket(x, y, z));
    };
    // Counting pass, then each bucket's items after the ones before it.
    for (uint32_t i : small)
        eachCell(items_[i], [&](size_t b) { ++start_[b + 1]; });
    for (size_t b = 0; b < buckets; ++b)
        start_[b + 1] += start_[b];
    std::vector<uint32_t>& next = next_;
    next.assign(start_.begin(), start_.end() - 1);
    for (uint32_t i : small)
        eachCell(items_[i], [&](size_t b) { entries_[next[b]++] = i; });
}

void RayGrid::remove(size_t i) {
    items_[i].collider = nullptr;
    items_[i].object = nullptr;
}

bool RayGrid::holds(size_t i, const ColliderShape& s) const {
    const Cells now = cellsOfShape(s);
    const Cells& was = items_[i].cells;
    for (int k = 0; k < 3; ++k)
        if (now.lo[k] != was.lo[k] || now.hi[k] != was.hi[k]) return false;
    return true;
}

void RayGrid::refreshLayers() {
    layersHeld_ = 0;
    for (Item& it : items_) {
        if (!it.collider) continue;
        it.layers = LayerMask::of(it.object->layer()).bits;
        layersHeld_ |= it.layers;
    }
}

bool RayGrid::cellsOfRay(const Vec3& o, const Vec3& d, float maxT, Cells& cells) {
    const Vec3 end = o + d * maxT;
    cellsOf3(glm::min(o, end) - kMargin, cells.lo);
    cellsOf3(glm::max(o, end) + kMargin, cells.hi);
    int count = 1;
    for (int k = 0; k < 3; ++k)
        count *= cells.hi[k] - cells.lo[k] + 1;
    return count <= kMostRayCells;
}

}  // namespace sl
