// Four-wide bounding-volume tree for ray queries: each node keeps the boxes of up to four
// children side by side, so the slab tests run four at a time (SSE where available) and one
// node stands for two binary levels. Built top down by median splits; its boxes are the
// colliders' exact bounds, refitted in place when a collider moves. A removed collider leaves
// an empty lane until the next build. Each lane also keeps the layers of the colliders below
// it, so that a ray against some layers passes by subtrees that hold none of them.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Physics.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace sl {

class RayTree {
public:
    // A collider as the rays see it: its shape copied next to its neighbours in the tree.
    struct Leaf {
        ColliderShape shape;
        Collider* collider = nullptr;
        const GameObject* object = nullptr;
        int node = -1, lane = 0;  // where its box sits; node -1 when it is the only leaf
        uint32_t layers = 0;      // its object's layer as a mask bit, as of the last refresh
    };

    // Builds over the colliders (their current shapes); leaf i is colliders[i].
    void build(const std::vector<Collider*>& colliders);
    size_t leafCount() const { return leaves_.size(); }
    size_t removedCount() const { return removed_; }
    // Empties the leaf's lane; the collider is no longer hit.
    void removeLeaf(size_t i);
    // A collider that moved keeps its place; its box and those above it are refitted.
    void updateShape(size_t i, const ColliderShape& s);
    // False when no leaf is on the mask's layers (as of the last build or refresh).
    bool mayHold(LayerMask mask) const { return root_ != kEmpty && (rootLayers_ & mask.bits) != 0; }
    // Reads every leaf's layer again (after objects changed layers).
    void refreshLayers();
    // Checks that every box holds the boxes below it and every lane the layers below it (for
    // tests).
    bool validate() const;

    // Calls visit(leaf, maxT) -> new maxT for every leaf whose box the ray enters within maxT,
    // roughly nearest first; returning a smaller maxT clips the ray. Not re-entrant from visit.
    template <class F>
    void raycast(const Vec3& o, const Vec3& d, float maxT, F&& visit) const;
    // The same, but only for leaves on the mask's layers as of the last build or refresh.
    template <class F>
    void raycast(const Vec3& o, const Vec3& d, float maxT, LayerMask mask, F&& visit) const;

private:
    static constexpr int kEmpty = INT32_MIN;
    struct alignas(32) Node {
        float box[6][4];            // min x, y, z then max x, y, z of each child lane
        int child[4];               // node index, ~leaf index, or kEmpty
        uint32_t layers[4];         // union of the layer bits below each lane
        uint8_t order[3][4];        // lanes by box centre along x, y and z
        int parent = -1, lane = 0;  // where this node's own box sits
    };

    struct RaySetup;
    struct Item {
        Vec3 centre;
        int leaf;
    };
    int buildNode(std::vector<Item>& items, size_t begin, size_t end, int parent, int lane,
                  int level);
    static size_t split(std::vector<Item>& items, size_t begin, size_t end);
    void setLane(int node, int lane, const Vec3& min, const Vec3& max);
    // The union of a node's lanes.
    void nodeBounds(int node, Vec3& min, Vec3& max) const;
    uint32_t nodeLayers(int node) const;
    template <class F>
    void cast(const Vec3& o, const Vec3& d, float maxT, uint32_t layers, F&& visit) const;

    std::vector<Node> nodes_;
    std::vector<Leaf> leaves_;
    int root_ = kEmpty;
    uint32_t rootLayers_ = 0;
    int depth_ = 0;
    size_t removed_ = 0;
    mutable std::vector<int> refs_;     // traversal stack: node or leaf references
    mutable std::vector<float> dists_;  // and the ray's entry distance into each
};

// The ray, prepared once for all its slab tests.
struct RayTree::RaySetup {
    float org[3], inv[3];
    int nearRow[3], farRow[3];  // the near face on an axis is the min face when moving forward
#if defined(__SSE2__)
    __m128 o[3], i[3];
#endif

    RaySetup(const Vec3& origin, const Vec3& d) {
        for (int a = 0; a < 3; ++a) {
            org[a] = origin[a];
            // A zero component gets a huge finite inverse: no 0 * infinity in the slab test.
            inv[a] = 1.0f / (d[a] != 0 ? d[a] : 1e-30f);
            nearRow[a] = inv[a] >= 0 ? a : a + 3;
            farRow[a] = inv[a] >= 0 ? a + 3 : a;
#if defined(__SSE2__)
            o[a] = _mm_set1_ps(org[a]);
            i[a] = _mm_set1_ps(inv[a]);
#endif
        }
    }

    // Entry distances into the four child boxes; bit k set when the ray enters child k
    // within maxT.
    int slabs(const Node& node, float maxT, float tn[4]) const {
#if defined(__SSE2__)
        const auto row = [&](int r, int a) {
            return _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.box[r]), o[a]), i[a]);
        };
        const __m128 lo = _mm_max_ps(_mm_max_ps(row(nearRow[0], 0), row(nearRow[1], 1)),
                                     _mm_max_ps(row(nearRow[2], 2), _mm_setzero_ps()));
        const __m128 hi = _mm_min_ps(_mm_min_ps(row(farRow[0], 0), row(farRow[1], 1)),
                                     _mm_min_ps(row(farRow[2], 2), _mm_set1_ps(maxT)));
        _mm_storeu_ps(tn, lo);
        return _mm_movemask_ps(_mm_cmple_ps(lo, hi));
#else
        int mask = 0;
        for (int k = 0; k < 4; ++k) {
            float lo = 0, hi = maxT;
            for (int a = 0; a < 3; ++a) {
                lo = std::max(lo, (node.box[nearRow[a]][k] - org[a]) * inv[a]);
                hi = std::min(hi, (node.box[farRow[a]][k] - org[a]) * inv[a]);
            }
            tn[k] = lo;
            if (lo <= hi) mask |= 1 << k;
        }
        return mask;
#endif
    }
};

template <class F>
void RayTree::raycast(const Vec3& o, const Vec3& d, float maxT, F&& visit) const {
    cast(o, d, maxT, ~0u, visit);
}

template <class F>
void RayTree::raycast(const Vec3& o, const Vec3& d, float maxT, LayerMask mask, F&& visit) const {
    cast(o, d, maxT, mask.bits, visit);
}

// `layers` ~0 stands for every leaf, whatever its layer.
template <class F>
void RayTree::cast(const Vec3& o, const Vec3& d, float maxT, uint32_t layers, F&& visit) const {
    if (root_ == kEmpty) return;
    const bool anyLayer = layers == ~0u;
    if (!anyLayer && (rootLayers_ & layers) == 0) return;
    if (root_ < 0) {
        visit(leaves_[static_cast<size_t>(~root_)], maxT);
        return;
    }
    maxT = std::min(maxT, FLT_MAX);  // empty lanes must fail against a finite far distance
    const RaySetup ray(o, d);
    // Children are pushed far to near along the ray's main axis, so nearer ones pop first
    // and a hit clips the rest early.
    const Vec3 ad = glm::abs(d);
    const int major = ad.x >= ad.y && ad.x >= ad.z ? 0 : (ad.y >= ad.z ? 1 : 2);
    static constexpr int kFarFirst[2][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}};
    const int* pushOrder = kFarFirst[d[major] >= 0 ? 1 : 0];
    const size_t need = static_cast<size_t>(depth_) * 4 + 8;
    if (refs_.size() < need) {
        refs_.resize(need);
        dists_.resize(need);
    }
    int* refs = refs_.data();
    float* dists = dists_.data();
    size_t top = 0;
    refs[top] = root_;
    dists[top++] = 0;
    while (top > 0) {
        --top;
        const int ref = refs[top];
        if (dists[top] > maxT) continue;
        if (ref < 0) {
            maxT = visit(leaves_[static_cast<size_t>(~ref)], maxT);
            continue;
        }
        const Node& node = nodes_[static_cast<size_t>(ref)];
        float tn[4];
        int enters = ray.slabs(node, maxT, tn);
        if (!anyLayer)
            for (int k = 0; k < 4; ++k)
                if ((node.layers[k] & layers) == 0) enters &= ~(1 << k);
        const uint8_t* ord = node.order[major];
        for (int i = 0; i < 4; ++i) {
            const int lane = ord[pushOrder[i]];
            // Written always, kept only when entered: no unpredictable branch.
            refs[top] = node.child[lane];
            dists[top] = tn[lane];
            top += static_cast<size_t>((enters >> lane) & 1);
        }
    }
}

}  // namespace sl
