// Frame clock of a world: game time (scaled), unscaled time, time since the scene loaded.
#pragma once

namespace sl {

struct Time {
    double time = 0;                       // game seconds since the world started (scaled)
    float deltaTime = 0;                   // game seconds of this frame (0 while timeScale is 0)
    float unscaledDeltaTime = 0;           // real seconds of this frame
    double unscaledTime = 0;               // real seconds since the world started (frame clock)
    float timeScale = 1;                   // global time scale; 0 pauses game time
    double timeSinceLevelLoad = 0;         // game seconds since the active scene loaded
    double realtimeSinceStartup = 0;       // as unscaledTime; kept apart for callers that mean it
    long frameCount = 0;                   // frames stepped so far
    int targetFrameRate = -1;              // frames per second the driver aims for; -1 = unlimited
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clipped (a stall is not a leap)
};

}  // namespace sl
