// Dynamic bounding-volume tree: the physics broadphase. Leaves hold fat axis-aligned boxes
// (grown by a margin and by the last movement) so small moves need no update; inserts pick the
// cheapest sibling by surface area and rotations keep the tree balanced.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace sl {

class Collider;

struct Aabb {
    Vec3 min{0, 0, 0}, max{0, 0, 0};

    bool contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x &&
               o.max.y <= max.y && o.max.z <= max.z;
    }
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    // Half the surface area: the cost of a node in the insertion heuristic.
    float area() const {
        const Vec3 e = max - min;
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }
    static Aabb merge(const Aabb& a, const Aabb& b) {
        return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
    }
};

class DynamicTree {
public:
    static constexpr float kMargin = 0.1f;

    // A new leaf around `tight` (grown by the margin); returns its id.
    int createProxy(const Aabb& tight, Collider* user);
    void destroyProxy(int id);
    // Updates a leaf whose tight box moved by `displacement`; true when it had to be
    // reinserted (the tight box left the fat one).
    bool moveProxy(int id, const Aabb& tight, const Vec3& displacement);

    Collider* user(int id) const { return nodes_[static_cast<size_t>(id)].user; }
    const Aabb& fatBounds(int id) const { return nodes_[static_cast<size_t>(id)].box; }
    int height() const { return root_ < 0 ? 0 : nodes_[static_cast<size_t>(root_)].height; }
    int leafCount() const { return leaves_; }
    // Checks links, heights and that every parent box holds its children (for tests).
    bool validate() const;

    // Calls visit(id, user) for every leaf whose fat box overlaps `box`.
    template <class F>
    void query(const Aabb& box, F&& visit) const;
    // Calls visit(id, user, maxT) -> new maxT for every leaf whose fat box the ray enters
    // within maxT, nearer boxes first; returning a smaller maxT clips the ray. `d` need not be
    // unit length; t counts in units of d. Not re-entrant from visit.
    template <class F>
    void raycast(const Vec3& o, const Vec3& d, float maxT, F&& visit) const;

private:
    struct Node {
        Aabb box;
        Collider* user = nullptr;
        int parent = -1;  // next free node while free
        int child1 = -1, child2 = -1;
        int height = -1;  // 0 for leaves, -1 while free
        bool leaf() const { return child1 < 0; }
    };

    static bool slab(const Aabb& b, const Vec3& o, const Vec3& inv, float maxT, float& tEnter) {
        const float tx1 = (b.min.x - o.x) * inv.x, tx2 = (b.max.x - o.x) * inv.x;
        const float ty1 = (b.min.y - o.y) * inv.y, ty2 = (b.max.y - o.y) * inv.y;
        const float tz1 = (b.min.z - o.z) * inv.z, tz2 = (b.max.z - o.z) * inv.z;
        const float lo = std::max(std::max(std::min(tx1, tx2), std::min(ty1, ty2)),
                                  std::max(std::min(tz1, tz2), 0.0f));
        const float hi = std::min(std::min(std::max(tx1, tx2), std::max(ty1, ty2)),
                                  std::min(std::max(tz1, tz2), maxT));
        tEnter = lo;
        return lo <= hi;
    }

    int allocate();
    void release(int id);
    void insertLeaf(int leaf);
    void removeLeaf(int leaf);
    int balance(int a);
    void refitUp(int from);
    Node& n(int id) { return nodes_[static_cast<size_t>(id)]; }
    const Node& n(int id) const { return nodes_[static_cast<size_t>(id)]; }

    std::vector<Node> nodes_;
    int root_ = -1;
    int free_ = -1;
    int leaves_ = 0;
    mutable std::vector<std::pair<int, float>> stack_;
};

template <class F>
void DynamicTree::query(const Aabb& box, F&& visit) const {
    if (root_ < 0) return;
    std::vector<int> stack;
    stack.reserve(64);
    stack.push_back(root_);
    while (!stack.empty()) {
        const int id = stack.back();
        stack.pop_back();
        const Node& node = n(id);
        if (!node.box.overlaps(box)) continue;
        if (node.leaf()) {
            visit(id, node.user);
        } else {
            stack.push_back(node.child1);
            stack.push_back(node.child2);
        }
    }
}

template <class F>
void DynamicTree::raycast(const Vec3& o, const Vec3& d, float maxT, F&& visit) const {
    if (root_ < 0) return;
    // A zero component gets a huge finite inverse: no 0 * infinity in the slab test.
    const Vec3 inv(1.0f / (d.x != 0 ? d.x : 1e-30f), 1.0f / (d.y != 0 ? d.y : 1e-30f),
                   1.0f / (d.z != 0 ? d.z : 1e-30f));
    float t;
    if (!slab(n(root_).box, o, inv, maxT, t)) return;
    // A balanced tree's depth bounds the stack: one pending sibling per level.
    const size_t need = static_cast<size_t>(n(root_).height) + 2;
    if (stack_.size() < need) stack_.resize(need * 2);
    std::pair<int, float>* stack = stack_.data();
    size_t top = 0;
    stack[top++] = {root_, t};
    while (top > 0) {
        const auto [id, tEnter] = stack[--top];
        if (tEnter > maxT) continue;
        const Node& node = n(id);
        if (node.leaf()) {
            maxT = visit(id, node.user, maxT);
            continue;
        }
        float t1, t2;
        const bool h1 = slab(n(node.child1).box, o, inv, maxT, t1);
        const bool h2 = slab(n(node.child2).box, o, inv, maxT, t2);
        if (h1 && h2) {
            // The nearer child goes on top.
            if (t1 <= t2) {
                stack[top++] = {node.child2, t2};
                stack[top++] = {node.child1, t1};
            } else {
                stack[top++] = {node.child1, t1};
                stack[top++] = {node.child2, t2};
            }
        } else if (h1) {
            stack[top++] = {node.child1, t1};
        } else if (h2) {
            stack[top++] = {node.child2, t2};
        }
    }
}

}  // namespace sl
