// Merging static meshes, with baked ambient occlusion.
#include "platform/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace sl {

namespace {

using Box = std::pair<Vec3, Vec3>;

// Keeps a list of static renderers and turns it into one merged mesh per material. add and remove
// only edit the list and set dirty_; collect, called for drawing, first drops members that no
// longer match their recorded state, then rebuilds if needed and emits one draw per batch. That
// order matters, because rebuild reads the raw mesh pointers which collect has just checked. The
// batched_ and moved_ flags on each renderer tell whether a batch draws it and whether it may join
// again.
const Mesh* meshOf(const MeshRenderer& r) {
    const MeshFilter* f = r.getComponent<MeshFilter>();
    return f && f->sharedMesh && !f->sharedMesh->vertices.empty() ? f->sharedMesh.get() : nullptr;
}

// Puts x in the high 32 bits and z in the low ones. Going through uint32_t keeps a negative z from
// spreading its sign into the x half: (1, -1) gives 0x00000001FFFFFFFF.
int64_t cellKey(int x, int z) {
    return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(z));
}

// A faint brightness of its own for each block, so that a field of equal stones is not flat.
float blockShade(const Vec3& at) {
    // Hashes the position rounded to half units, so a block keeps the same shade through every
    // rebuild.
    const auto h = static_cast<uint32_t>(std::lround(at.x * 2)) * 73856093u ^
                   static_cast<uint32_t>(std::lround(at.y * 2)) * 19349663u ^
                   static_cast<uint32_t>(std::lround(at.z * 2)) * 83492791u;
    // The remainder runs from 0 to 999, which gives a factor from 0.95 to 1.03.
    return 0.95f + 0.08f * static_cast<float>(h % 1000u) / 999.0f;
}

}  // namespace

std::vector<float> ambientOcclusion(const Mesh& mesh, const std::vector<Box>& solids) {
    std::unordered_map<int64_t, std::vector<size_t>> grid;
    // Files each box under every unit column of x and z it touches, ignoring height, so a query
    // tests only the boxes near it. A box from x 0 to 1 lands in columns 0 and 1.
    for (size_t i = 0; i < solids.size(); ++i) {
        const Vec3& lo = solids[i].first;
        const Vec3& hi = solids[i].second;
        for (int x = static_cast<int>(std::floor(lo.x)); x <= static_cast<int>(std::floor(hi.x));
             ++x)
            for (int z = static_cast<int>(std::floor(lo.z));
                 z <= static_cast<int>(std::floor(hi.z)); ++z)
                grid[cellKey(x, z)].push_back(i);
    }
    // The comparisons are strict, so a point lying exactly on a face counts as open.
    auto filled = [&](const Vec3& q) {
        auto it = grid.find(
            cellKey(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.z))));
        if (it == grid.end()) return false;
        for (size_t i : it->second) {
            const Vec3& lo = solids[i].first;
            const Vec3& hi = solids[i].second;
            if (q.x > lo.x && q.y > lo.y && q.z > lo.z && q.x < hi.x && q.y < hi.y && q.z < hi.z)
                return true;
        }
        return false;
    };
    // Eight points on a ring a little way out from the surface: the share of them inside
    // solid space darkens the vertex, at most by half.
    constexpr int kSamples = 8;
    // With 8 of 8 points inside, the result is 0.4; with 3 of 8 it is 0.775. The step of kOut
    // along the normal lifts the ring off the surface, so a cube's own box does not darken its
    // flat faces.
    constexpr float kOut = 0.2f, kAround = 0.4f, kDarkest = 0.6f;
    std::vector<float> ao(mesh.vertices.size(), 1.0f);
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vec3 n = v < mesh.normals.size() ? mesh.normals[v] : Vec3(0, 1, 0);
        // Picks a helper axis that is not parallel to the normal; otherwise the cross product
        // would be zero and could not be normalised.
        const Vec3 side = std::abs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        const Vec3 t = glm::normalize(glm::cross(n, side));
        const Vec3 b = glm::cross(n, t);
        int inside = 0;
        for (int k = 0; k < kSamples; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / kSamples;
            const Vec3 q =
                mesh.vertices[v] + n * kOut + (t * std::cos(a) + b * std::sin(a)) * kAround;
            if (filled(q)) ++inside;
        }
        ao[v] = 1.0f - kDarkest * static_cast<float>(inside) / kSamples;
    }
    return ao;
}

void StaticBatches::add(MeshRenderer& r) {
    for (const Member& m : members_)
        if (m.renderer == &r) return;
    const Mesh* mesh = meshOf(r);
    // A renderer that has once moved is refused for good, so it cannot keep forcing rebuilds.
    if (!mesh || r.moved_) return;
    for (const auto& mat : r.sharedMaterials)
        if (!mat || mat->queue != RenderQueue::Opaque) return;  // sorted draws stay apart
    // Records the mesh, its version and the placement as merged; stillInPlace compares against
    // these.
    members_.push_back({&r, mesh, mesh->version(), r.transform().localToWorldMatrix()});
    r.batched_ = true;
    dirty_ = true;
}

// Leaves moved_ alone, so a renderer that was merely removed can be added again. The list holds
// raw pointers, so a renderer must be removed before it is destroyed.
void StaticBatches::remove(MeshRenderer& r) {
    const auto it = std::find_if(members_.begin(), members_.end(),
                                 [&](const Member& m) { return m.renderer == &r; });
    if (it == members_.end()) return;
    members_.erase(it);
    r.batched_ = false;
    dirty_ = true;
}

bool StaticBatches::stillInPlace(const Member& m) const {
    const MeshRenderer& r = *m.renderer;
    const Mesh* mesh = meshOf(r);
    return mesh == m.mesh && mesh->version() == m.meshVersion &&
           r.transform().localToWorldMatrix() == m.placement;
}

void StaticBatches::collect(RenderSystem& system, DrawList& list) {
    // The index advances only past kept members, since erasing shifts the next one into the same
    // slot.
    for (size_t i = 0; i < members_.size();) {
        if (stillInPlace(members_[i])) {
            ++i;
            continue;
        }
        // It moves after all: it draws itself from now on.
        MeshRenderer& r = *members_[i].renderer;
        r.batched_ = false;
        r.moved_ = true;
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
        dirty_ = true;
    }
    // Runs after the loop, so several departures in one frame cost a single rebuild.
    if (dirty_) rebuild();
    for (const Batch& b : batches_) {
        DrawItem item;
        item.material = b.material.get();
        item.mesh = system.meshId(b.mesh);
        list.items.push_back(std::move(item));
    }
}

void StaticBatches::rebuild() {
    dirty_ = false;
    batches_.clear();
    // All boxes are gathered before any vertex is shaded, so a block also sees neighbours that
    // come later in the list.
    std::vector<Box> solids;
    for (const Member& m : members_) {
        Vec3 lo, hi;
        m.mesh->bounds(lo, hi);
        // Corners of the local box, placed, give the world box.
        Vec3 wlo(1e9f), whi(-1e9f);
        // The bits of c choose the corner: 5 takes high x, low y and high z. All eight are needed
        // because a rotated box can have its extremes at any of them.
        for (int c = 0; c < 8; ++c) {
            const Vec3 p((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
            const Vec3 w = Vec3(m.placement * Vec4(p, 1.0f));
            wlo = glm::min(wlo, w);
            whi = glm::max(whi, w);
        }
        const Vec3 size = whi - wlo;
        // Thin things (ladders, portals, pads) do not shade their neighbours.
        if (std::min({size.x, size.y, size.z}) >= 0.3f) solids.push_back({wlo, whi});
    }
    for (const Member& m : members_) {
        Mesh placed;
        placed.append(*m.mesh, m.placement);
        const std::vector<float> ao = ambientOcclusion(placed, solids);
        // Column 3 of the matrix is the translation, so the whole block shares one shade.
        const float shade = blockShade(Vec3(m.placement[3]));
        for (size_t v = 0; v < placed.colors.size(); ++v) {
            Color& c = placed.colors[v];
            const float k = ao[v] * shade;
            c = {c.r * k, c.g * k, c.b * k, c.a};
        }
        // Batches are matched by material pointer, so equal but separate materials stay apart. A
        // renderer with two materials is appended to both batches.
        for (const MaterialPtr& mat : m.renderer->sharedMaterials) {
            auto it = std::find_if(batches_.begin(), batches_.end(),
                                   [&](const Batch& b) { return b.material == mat; });
            if (it == batches_.end()) {
                batches_.push_back({mat, std::make_shared<Mesh>()});
                it = batches_.end() - 1;
            }
            it->mesh->append(placed);
        }
    }
}

std::vector<MeshPtr> StaticBatches::meshes() const {
    std::vector<MeshPtr> out;
    for (const Batch& b : batches_)
        out.push_back(b.mesh);
    return out;
}

}  // namespace sl
