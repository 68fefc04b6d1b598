// The engine's frame-time overlay (--fps): the smoothed frame time and rate in green at the top
// left of the screen and, after the first three seconds, the lowest rate seen. Drawn through the
// interface system's immediate-mode labels.
#pragma once

#include "platform/World.h"

namespace sl {

class FrameTimeOverlay : public WorldSystem {
public:
    explicit FrameTimeOverlay(World& world) : world_(world) {}

    void onRender() override;

private:
    World& world_;
    float smoothed_ = 0;  // seconds per frame, eased towards each frame's time
    float lowest_ = 60;   // frames per second
};

}  // namespace sl
