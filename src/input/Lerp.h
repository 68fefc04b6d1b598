// One running timed interpolation, advanced by its owner each frame.
#pragma once

namespace sl {

struct Lerp {
    bool useLerp = false;       // running
    float currentLerpTime = 0;  // seconds elapsed
    float lerpTime = 0;         // total seconds
    float percent = 0;          // last eased fraction

    // Elapsed over total; a duration of 0 or less counts as done.
    float fraction() const { return lerpTime <= 0 ? 1.0f : currentLerpTime / lerpTime; }
};

}  // namespace sl
