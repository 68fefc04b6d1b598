// Four-wide ray tree: top-down build by median splits along the widest axis, in-place refits.
#include "platform/physics/RayTree.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace sl {

// Leaf i is colliders[i], the index updateShape and removeLeaf take later. Each leaf keeps a copy
// of the shape, so a collider that moves must be passed to updateShape.
void RayTree::build(const std::vector<Collider*>& colliders) {
    nodes_.clear();
    leaves_.clear();
    depth_ = 0;
    removed_ = 0;
    std::vector<Item> items;
    // Splitting reorders the items but never leaves_, so each item carries its leaf's index.
    items.reserve(colliders.size());
    for (Collider* c : colliders) {
        const ColliderShape& s = c->shape();
        items.push_back({(s.min + s.max) * 0.5f, static_cast<int>(leaves_.size())});
        leaves_.push_back(
            {s, c, &c->gameObject(), -1, 0, LayerMask::of(c->gameObject().layer()).bits});
    }
    // A reference that is not kEmpty is a node index when zero or more, and ~leaf when negative. A
    // lone collider therefore becomes root ~0 with no node at all, and its leaf.node stays -1.
    if (items.empty())
        root_ = kEmpty;
    else if (items.size() == 1)
        root_ = ~0;
    else
        root_ = buildNode(items, 0, items.size(), -1, 0, 1);
    rootLayers_ = 0;
    for (const Leaf& leaf : leaves_)
        rootLayers_ |= leaf.layers;
}

// Partitions [begin, end) about its median and returns the middle index. The halves are equal by
// count, not by space, so even items with identical centres divide and the recursion ends.
size_t RayTree::split(std::vector<Item>& items, size_t begin, size_t end) {
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (size_t i = begin; i < end; ++i) {
        lo = glm::min(lo, items[i].centre);
        hi = glm::max(hi, items[i].centre);
    }
    const Vec3 e = hi - lo;
    // Equal extents prefer x, then y: extents (4, 4, 1) split along x.
    const int axis = e.x >= e.y && e.x >= e.z ? 0 : (e.y >= e.z ? 1 : 2);
    const size_t mid = begin + (end - begin) / 2;
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(begin);
    std::nth_element(first, items.begin() + static_cast<std::ptrdiff_t>(mid),
                     items.begin() + static_cast<std::ptrdiff_t>(end),
                     [axis](const Item& a, const Item& b) {
                         if (a.centre[axis] != b.centre[axis])
                             return a.centre[axis] < b.centre[axis];
                         return a.leaf < b.leaf;  // the same tree whatever the input order
                     });
    return mid;
}

// Appends the node before its children, so a parent's index is always below theirs; refreshLayers
// depends on this order.
int RayTree::buildNode(std::vector<Item>& items, size_t begin, size_t end, int parent, int lane,
                       int level) {
    depth_ = std::max(depth_, level);
    // Up to four children: single items become leaves, larger groups nodes of their own.
    size_t bounds[5];
    int count;
    if (end - begin <= 4) {
        count = static_cast<int>(end - begin);
        for (int k = 0; k <= count; ++k)
            bounds[k] = begin + static_cast<size_t>(k);
    } else {
        // Splitting twice gives four groups, none empty, since there are at least five items here.
        // Items 0 to 4 give mid 2 and bounds 0, 1, 2, 3, 5: three leaves and a child node of two.
        const size_t mid = split(items, begin, end);
        bounds[0] = begin;
        bounds[1] = split(items, begin, mid);
        bounds[2] = mid;
        bounds[3] = split(items, mid, end);
        bounds[4] = end;
        count = 4;
    }
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_.back().parent = parent;
    nodes_.back().lane = lane;
    // All lanes start empty, so a node with two or three children has its unused lanes already
    // set.
    for (int k = 0; k < 4; ++k) {
        nodes_[static_cast<size_t>(index)].child[k] = kEmpty;
        nodes_[static_cast<size_t>(index)].layers[k] = 0;
        setLane(index, k, Vec3(INFINITY), Vec3(INFINITY));
    }
    for (int k = 0; k < count; ++k) {
        int ref;
        Vec3 min, max;
        uint32_t layers;
        if (bounds[k + 1] - bounds[k] == 1) {
            Leaf& leaf = leaves_[static_cast<size_t>(items[bounds[k]].leaf)];
            leaf.node = index;
            leaf.lane = k;
            ref = ~items[bounds[k]].leaf;
            min = leaf.shape.min;
            max = leaf.shape.max;
            layers = leaf.layers;
        } else {
            // The recursion grows nodes_ and may move its storage, so nodes are looked up by index
            // afresh and no reference is held across this call.
            ref = buildNode(items, bounds[k], bounds[k + 1], index, k, level + 1);
            nodeBounds(ref, min, max);
            layers = nodeLayers(ref);
        }
        nodes_[static_cast<size_t>(index)].child[k] = ref;
        nodes_[static_cast<size_t>(index)].layers[k] = layers;
        setLane(index, k, min, max);
    }
    // Visiting order along each axis, by box centre (empty lanes last).
    Node& node = nodes_[static_cast<size_t>(index)];
    // Insertion sort on min + max, twice the centre, which orders the same. Equal centres keep
    // lane order. Refits and removals leave these orders as built.
    for (int a = 0; a < 3; ++a) {
        uint8_t lanes[4] = {0, 1, 2, 3};
        const auto centre = [&](int l) {
            return node.child[l] == kEmpty ? INFINITY : node.box[a][l] + node.box[a + 3][l];
        };
        for (int i = 1; i < 4; ++i)
            for (int j = i; j > 0 && centre(lanes[j]) < centre(lanes[j - 1]); --j)
                std::swap(lanes[j], lanes[j - 1]);
        std::copy(lanes, lanes + 4, node.order[a]);
    }
    return index;
}

// Lanes are a little larger than what they hold: rounding in the slab test must not drop a
// ray that grazes a face, or one that meets a box at exactly the distance of a hit already
// found (equal distances go to the older collider).
void RayTree::setLane(int node, int lane, const Vec3& min, const Vec3& max) {
    // Infinite bounds get no padding, because infinity minus infinity would turn an empty lane's
    // box into not-a-number. A bound of 100 is padded by 0.0011.
    const auto pad = [](float v) { return std::isfinite(v) ? 1e-4f + std::fabs(v) * 1e-5f : 0; };
    Node& n = nodes_[static_cast<size_t>(node)];
    for (int a = 0; a < 3; ++a) {
        n.box[a][lane] = min[a] - pad(min[a]);
        n.box[a + 3][lane] = max[a] + pad(max[a]);
    }
}

// Joins the lanes' boxes, padding included. With no children left the result is inverted, min at
// +infinity and max at -infinity, so it adds nothing to a union.
void RayTree::nodeBounds(int node, Vec3& min, Vec3& max) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    min = Vec3(INFINITY);
    max = Vec3(-INFINITY);
    for (int k = 0; k < 4; ++k) {
        if (n.child[k] == kEmpty) continue;
        for (int a = 0; a < 3; ++a) {
            min[a] = std::min(min[a], n.box[a][k]);
            max[a] = std::max(max[a], n.box[a + 3][k]);
        }
    }
}

uint32_t RayTree::nodeLayers(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    return n.layers[0] | n.layers[1] | n.layers[2] | n.layers[3];
}

// Leaves write their lanes first, then the unions are carried up. Removed leaves are skipped, as
// their lanes were already zeroed.
void RayTree::refreshLayers() {
    rootLayers_ = 0;
    for (Leaf& leaf : leaves_) {
        if (!leaf.collider) continue;
        leaf.layers = LayerMask::of(leaf.object->layer()).bits;
        rootLayers_ |= leaf.layers;
        if (leaf.node >= 0) nodes_[static_cast<size_t>(leaf.node)].layers[leaf.lane] = leaf.layers;
    }
    // A node's children come after it: from the last node up, each lane gets its final union.
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (n.parent >= 0)
            nodes_[static_cast<size_t>(n.parent)].layers[n.lane] = nodeLayers(static_cast<int>(i));
    }
}

// Refits the path from the leaf to the root without changing the tree's structure. Each ancestor's
// lane is recomputed from all four lanes below it, so boxes can shrink as well as grow.
void RayTree::updateShape(size_t i, const ColliderShape& s) {
    Leaf& leaf = leaves_[i];
    leaf.shape = s;
    if (leaf.node < 0) return;
    setLane(leaf.node, leaf.lane, s.min, s.max);
    for (int node = leaf.node; nodes_[static_cast<size_t>(node)].parent >= 0;) {
        const Node& n = nodes_[static_cast<size_t>(node)];
        Vec3 min, max;
        nodeBounds(node, min, max);
        setLane(n.parent, n.lane, min, max);
        node = n.parent;
    }
}

// Empties the leaf's lane but keeps its slot in leaves_, so other indices stay valid. Ancestors
// keep their boxes and layers, which may now be larger than needed but still cover what remains. A
// second removal of the same leaf does nothing and is not counted.
void RayTree::removeLeaf(size_t i) {
    Leaf& leaf = leaves_[i];
    if (!leaf.collider) return;
    leaf.collider = nullptr;
    leaf.object = nullptr;
    ++removed_;
    if (leaf.node < 0) {
        root_ = kEmpty;
        return;
    }
    nodes_[static_cast<size_t>(leaf.node)].child[leaf.lane] = kEmpty;
    nodes_[static_cast<size_t>(leaf.node)].layers[leaf.lane] = 0;
    setLane(leaf.node, leaf.lane, Vec3(INFINITY), Vec3(INFINITY));
}

// Checks that boxes and layer masks cover everything beneath them, not that they are tight, since
// removals leave slack.
bool RayTree::validate() const {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (n.parent < 0) continue;
        Vec3 min, max;
        nodeBounds(static_cast<int>(i), min, max);
        const Node& p = nodes_[static_cast<size_t>(n.parent)];
        for (int a = 0; a < 3; ++a)
            if (p.box[a][n.lane] > min[a] || p.box[a + 3][n.lane] < max[a]) return false;
        const uint32_t below = nodeLayers(static_cast<int>(i));
        if ((p.layers[n.lane] & below) != below) return false;
    }
    // Removed leaves and a lone root leaf have no lane to compare and are passed over.
    for (const Leaf& l : leaves_) {
        if (l.node < 0 || !l.collider) continue;
        const Node& n = nodes_[static_cast<size_t>(l.node)];
        for (int a = 0; a < 3; ++a)
            if (n.box[a][l.lane] > l.shape.min[a] || n.box[a + 3][l.lane] < l.shape.max[a])
                return false;
        if ((n.layers[l.lane] & l.layers) != l.layers || (rootLayers_ & l.layers) != l.layers)
            return false;
    }
    return true;
}

}  // namespace sl
