// Draws the object's MeshFilter mesh with each of its materials, placed by its transform. A
// static renderer (scenery that never moves) is drawn as part of its material's batch instead
// (StaticBatches.h); if it moves after all, it draws itself again.
#pragma once

#include "platform/render/Renderer.h"

namespace sl {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o) : Renderer(o), isStatic(o.isStatic) {}

    bool isStatic = false;

    // Drawn by a batch now.
    bool batched() const { return batched_; }

    void collect(RenderSystem& system, const Camera& camera, DrawList& list) override;

private:
    friend class StaticBatches;
    bool batched_ = false;
    bool moved_ = false;  // was static but moved: never batched again
};

}  // namespace sl
