// The sky: a gradient drawn behind everything, filling the view. Its material (the "Sky"
// shader) reads "_Color1" (bottom), "_Color2" (top) and "_Position" (where the blend sits,
// 0..1 up the screen).
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace sl {

class SkyRenderer : public Renderer {
public:
    void collect(RenderSystem& system, const Camera& camera, DrawList& list) override;

private:
    MeshPtr quad_;
};

}  // namespace sl
