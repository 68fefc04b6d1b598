// Decoded sound data for the software mixer: mono floats at the sound's own sample rate.
// Sounds are generated at build time (src/soundgen) and come from a SampleSource (read from
// WAV files, or decoded by the browser); one still on its way is `pending`.
#pragma once

#include <vector>

namespace sl {

struct Sample {
    int rate = 44100;           // frames per second of `frames`
    std::vector<float> frames;  // mono, -1..1
    bool pending = false;       // not loaded yet: voices keep time in silence until it is
    double seconds() const { return rate > 0 ? static_cast<double>(frames.size()) / rate : 0; }
};

}  // namespace sl
