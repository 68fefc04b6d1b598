// Null audio output.
#include "platform/backends/null/NullAudioOutput.h"

#include <cmath>

#include "platform/audio/Mixer.h"

namespace sl {

// Turns elapsed time into whole frames and renders them without a buffer, carrying the fraction
// over to the next call.
void NullAudioOutput::advance(Mixer& mixer, double seconds) {
    carry_ += std::max(seconds, 0.0) * mixer.sampleRate();
    const double frames = std::floor(carry_);
    carry_ -= frames;
    mixer.render(nullptr, static_cast<size_t>(frames));
}

}  // namespace sl
