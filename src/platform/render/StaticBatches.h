// Static batching: the mesh renderers marked static (the stone blocks, ladders and props of a
// level, which never move) are merged into one mesh per material, placed in world space, so a
// level costs a few draw calls instead of one per tile. While merging, each vertex takes an
// ambient occlusion term from the solid static blocks around it (darker where blocks meet) and
// each block a faint brightness of its own, baked into the vertex colours.
//
// A member that moves, changes its mesh or leaves the scene is dropped from its batch and draws
// itself again from then on; the batches are rebuilt before the next frame draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace sl {

class MeshRenderer;
class RenderSystem;
struct DrawList;

class StaticBatches {
public:
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    // Checks the members, rebuilds the batches when something changed and adds their draws.
    void collect(RenderSystem& system, DrawList& list);

    int batchCount() const { return static_cast<int>(batches_.size()); }
    int memberCount() const { return static_cast<int>(members_.size()); }
    // The merged meshes, for tests and tools.
    std::vector<MeshPtr> meshes() const;

private:
    struct Member {
        MeshRenderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        Mat4 placement{1.0f};
    };
    struct Batch {
        MaterialPtr material;
        MeshPtr mesh;
    };
    bool stillInPlace(const Member& m) const;
    void rebuild();

    std::vector<Member> members_;
    std::vector<Batch> batches_;
    bool dirty_ = false;
};

// Occlusion of the vertices of `mesh` (world space) by the boxes of solid neighbours: 1 in the
// open, lower where nearby space is filled. Exposed for tests.
std::vector<float> ambientOcclusion(const Mesh& mesh,
                                    const std::vector<std::pair<Vec3, Vec3>>& solids);

}  // namespace sl
