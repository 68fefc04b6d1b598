// Dynamic bounding-volume tree (insertion by surface-area cost, rotations for balance).
#include "platform/physics/DynamicTree.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sl {

// Keeps boxes in a binary tree whose nodes live in one array and refer to each other by index.
// Leaves hold the colliders with boxes enlarged by a margin, so small moves leave the tree alone;
// inner nodes enclose their two children. Inserting or removing a leaf changes links locally, then
// refitUp climbs to the root, rotating uneven nodes through balance and renewing heights and
// boxes. Freed nodes form a list, linked through parent, that allocate draws on first.
int DynamicTree::allocate() {
    if (free_ < 0) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    const int id = free_;
    free_ = n(id).parent;
    n(id) = Node{};
    return id;
}

void DynamicTree::release(int id) {
    n(id) = Node{};
    n(id).parent = free_;
    free_ = id;
}

int DynamicTree::createProxy(const Aabb& tight, Collider* user) {
    const int id = allocate();
    Node& leaf = n(id);
    leaf.box = {tight.min - Vec3(kMargin), tight.max + Vec3(kMargin)};
    leaf.user = user;
    leaf.height = 0;
    insertLeaf(id);
    ++leaves_;
    return id;
}

void DynamicTree::destroyProxy(int id) {
    removeLeaf(id);
    release(id);
    --leaves_;
}

// Returns true only when the leaf was reinserted; a box grown in place also gives false.
bool DynamicTree::moveProxy(int id, const Aabb& tight, const Vec3& displacement) {
    if (n(id).box.contains(tight)) return false;
    Aabb fat{tight.min - Vec3(kMargin), tight.max + Vec3(kMargin)};
    // Lean the box the way it is moving, so a steady motion reinserts less often.
    for (int i = 0; i < 3; ++i) {
        // A displacement of 0.5 moves the upper side out by 1, and -0.5 moves the lower side by
        // -1.
        const float d = 2.0f * displacement[i];
        if (d < 0)
            fat.min[i] += d;
        else
            fat.max[i] += d;
    }
    // Platforms go back and forth: growing the box in place soon covers the whole way and the
    // tree's shape stays as it is. Only a box grown too loose is reinserted.
    const Aabb grown = Aabb::merge(n(id).box, fat);
    if (grown.area() <= kGrowLimit * fat.area() + kGrowSlack) {
        n(id).box = grown;
        // Stops at the first ancestor that already encloses the grown box, since those above
        // enclose that one.
        for (int p = n(id).parent; p >= 0 && !n(p).box.contains(grown); p = n(p).parent)
            n(p).box = Aabb::merge(n(n(p).child1).box, n(n(p).child2).box);
        return false;
    }
    removeLeaf(id);
    n(id).box = fat;
    insertLeaf(id);
    return true;
}

void DynamicTree::insertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        n(leaf).parent = -1;
        return;
    }
    // A copy, because it is used after allocate, which may move the nodes as nodes_ grows.
    const Aabb box = n(leaf).box;
    int index = root_;
    while (!n(index).leaf()) {
        const Node& node = n(index);
        const float area = node.box.area();
        const float combined = Aabb::merge(node.box, box).area();
        const float cost = 2.0f * combined;  // a new parent of this node and the leaf
        // Growth that this node takes on wherever below it the leaf goes.
        const float inherited = 2.0f * (combined - area);
        const auto descendCost = [&](int child) {
            const Node& c = n(child);
            const float merged = Aabb::merge(box, c.box).area();
            // A leaf child would need a new parent, costing the whole merged area; an inner child
            // costs only its growth. With area 10 and combined 12, stopping costs 24, while a leaf
            // child merging to 8 costs 8 + 4 = 12, so the search descends.
            return (c.leaf() ? merged : merged - c.box.area()) + inherited;
        };
        const float cost1 = descendCost(node.child1);
        const float cost2 = descendCost(node.child2);
        if (cost < cost1 && cost < cost2) break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }
    const int sibling = index;
    const int oldParent = n(sibling).parent;
    const int parent = allocate();
    n(parent).parent = oldParent;
    n(parent).box = Aabb::merge(box, n(sibling).box);
    n(parent).height = n(sibling).height + 1;
    n(parent).child1 = sibling;
    n(parent).child2 = leaf;
    n(sibling).parent = parent;
    n(leaf).parent = parent;
    if (oldParent < 0) {
        root_ = parent;
    } else if (n(oldParent).child1 == sibling) {
        n(oldParent).child1 = parent;
    } else {
        n(oldParent).child2 = parent;
    }
    refitUp(n(leaf).parent);
}

void DynamicTree::removeLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = n(leaf).parent;
    const int grand = n(parent).parent;
    // The parent has one child left, so that sibling takes its place and the parent is freed.
    const int sibling = n(parent).child1 == leaf ? n(parent).child2 : n(parent).child1;
    if (grand < 0) {
        root_ = sibling;
        n(sibling).parent = -1;
        // The sibling's subtree is unchanged, so there is nothing to refit.
        release(parent);
    } else {
        if (n(grand).child1 == parent)
            n(grand).child1 = sibling;
        else
            n(grand).child2 = sibling;
        n(sibling).parent = grand;
        release(parent);
        refitUp(grand);
    }
    n(leaf).parent = -1;
}

void DynamicTree::refitUp(int index) {
    while (index >= 0) {
        // Balancing may put another node here, so the climb goes on from the one returned.
        index = balance(index);
        Node& node = n(index);
        node.height = 1 + std::max(n(node.child1).height, n(node.child2).height);
        node.box = Aabb::merge(n(node.child1).box, n(node.child2).box);
        index = node.parent;
    }
}

// One rotation when the children's heights differ by more than one; returns the node now at
// a's place.
int DynamicTree::balance(int a) {
    if (n(a).leaf() || n(a).height < 2) return a;
    const int b = n(a).child1, c = n(a).child2;
    const int diff = n(c).height - n(b).height;
    if (diff == 0 || std::abs(diff) == 1) return a;
    // The taller child (up) moves into a's place; a keeps the shorter child and takes the
    // shorter of up's children.
    const int up = diff > 1 ? c : b;
    const int stay = diff > 1 ? b : c;
    const int f = n(up).child1, g = n(up).child2;
    const int upParent = n(a).parent;
    n(up).parent = upParent;
    n(a).parent = up;
    if (upParent < 0)
        root_ = up;
    else if (n(upParent).child1 == a)
        n(upParent).child1 = up;
    else
        n(upParent).child2 = up;
    // Keeping the taller grandchild higher evens the heights. With the staying child at 0, up at 2
    // and its children at 1 and 0, a ends at 1 and up at 2, where the subtree stood at 3.
    const bool fTaller = n(f).height > n(g).height;
    const int keep = fTaller ? f : g;   // stays under up
    const int moved = fTaller ? g : f;  // goes under a
    n(up).child1 = a;
    n(up).child2 = keep;
    if (diff > 1)
        n(a).child2 = moved;
    else
        n(a).child1 = moved;
    n(moved).parent = a;
    // a comes first, since up is now its parent and takes its box and height from it.
    n(a).box = Aabb::merge(n(stay).box, n(moved).box);
    n(a).height = 1 + std::max(n(stay).height, n(moved).height);
    n(up).box = Aabb::merge(n(a).box, n(keep).box);
    n(up).height = 1 + std::max(n(a).height, n(keep).height);
    return up;
}

// Walks the tree from the root checking parent links, heights and enclosing boxes, and compares
// the leaves met with leaves_.
bool DynamicTree::validate() const {
    if (root_ < 0) return leaves_ == 0;
    if (n(root_).parent != -1) return false;
    int leaves = 0;
    std::function<bool(int)> check = [&](int id) -> bool {
        const Node& node = n(id);
        if (node.leaf()) {
            ++leaves;
            return node.height == 0 && node.child2 < 0;
        }
        const Node& c1 = n(node.child1);
        const Node& c2 = n(node.child2);
        if (c1.parent != id || c2.parent != id) return false;
        if (node.height != 1 + std::max(c1.height, c2.height)) return false;
        if (!node.box.contains(c1.box) || !node.box.contains(c2.box)) return false;
        return check(node.child1) && check(node.child2);
    };
    return check(root_) && leaves == leaves_;
}

}  // namespace sl
