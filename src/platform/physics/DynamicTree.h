// Dynamic bounding-volume tree: the physics broadphase. Leaves hold fat axis-aligned boxes
// (grown by a margin and by the last movement) so small moves need no update; inserts pick the
// cheapest sibling by surface area and rotations keep the tree balanced. The trigger contacts
// query it; a reinsertion also tells the ray tree (RayTree) that a collider moved far.
#pragma once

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
    // A box grows in place while its area stays within this many times a fresh one's, plus
    // the slack (so that small volumes riding on turning pieces do not churn).
    static constexpr float kGrowLimit = 2.5f;
    static constexpr float kGrowSlack = 1.0f;

    // A new leaf around `tight` (grown by the margin); returns its id.
    int createProxy(const Aabb& tight, Collider* user);
    void destroyProxy(int id);
    // Updates a leaf whose tight box moved by `displacement`: kept while the fat box holds
    // it, else grown in place or reinserted; true when the tree's shape changed.
    bool moveProxy(int id, const Aabb& tight, const Vec3& displacement);

    Collider* user(int id) const { return nodes_[static_cast<size_t>(id)].user; }
    const Aabb& fatBounds(int id) const { return nodes_[static_cast<size_t>(id)].box; }
    int height() const { return root_ < 0 ? 0 : nodes_[static_cast<size_t>(root_)].height; }
    int leafCount() const { return leaves_; }
    // Checks links, heights and that every parent box holds its children (for tests).
    bool validate() const;

    // Calls visit(id, user) for every leaf whose fat box overlaps `box`. Not re-entrant from
    // visit.
    template <class F>
    void query(const Aabb& box, F&& visit) const;

private:
    struct Node {
        Aabb box;
        Collider* user = nullptr;
        int parent = -1;  // next free node while free
        int child1 = -1, child2 = -1;
        int height = -1;  // 0 for leaves, -1 while free
        bool leaf() const { return child1 < 0; }
    };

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
    mutable std::vector<int> stack_;  // query's pending nodes, kept to spare allocations
};

template <class F>
void DynamicTree::query(const Aabb& box, F&& visit) const {
    if (root_ < 0) return;
    std::vector<int>& stack = stack_;
    stack.clear();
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

}  // namespace sl
