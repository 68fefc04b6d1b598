// Draws the object's MeshFilter mesh with each of its materials, placed by its transform.
#pragma once

#include "platform/render/Renderer.h"

namespace sl {

class MeshRenderer : public Renderer {
public:
    void collect(RenderSystem& system, const Camera& camera, DrawList& list) override;
};

}  // namespace sl
