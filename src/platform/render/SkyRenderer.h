// The sky: a gradient behind everything, filling the view. Its material (the "Sky" shader)
// reads "_Color1" (bottom), "_Color2" (top) and "_Position" (where the blend sits, 0..1 up
// the screen). The sky of a camera's object also sets the depth fade: scenery far from the
// camera, and scenery below `fadeBelow`, melts into the sky colour behind it, so the pillars
// of a diorama sink into the haze instead of ending in a hard cut. The sky draws after the
// opaque scene, only where nothing else was drawn, and spares the frame's colour clear.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace sl {

class SkyRenderer : public Renderer {
public:
    float fogStart = 0, fogEnd = 0;      // distances from the camera; equal = no distance fade
    float fadeBelow = 0, fadeDepth = 0;  // world height where the fade starts, and its depth
                                         // (0 = no fade below)

    void collect(RenderSystem& system, const Camera& camera, DrawList& list) override;

private:
    MeshPtr quad_;
};

}  // namespace sl
