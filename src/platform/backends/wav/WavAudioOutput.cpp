// WAV-file audio output.
#include "platform/backends/wav/WavAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"

namespace sl {

// Writes the mix to a file at the pace of elapsed time, not of a device. open must succeed before
// advance, and finish closes the file.
std::string WavAudioOutput::open(const std::string& path, int sampleRate) {
    return writer_.open(path, Mixer::kChannels, sampleRate);
}

void WavAudioOutput::advance(Mixer& mixer, double seconds) {
    carry_ += std::max(seconds, 0.0) * mixer.sampleRate();
    const double frames = std::floor(carry_);
    // Without the kept fraction the file would fall behind real time.
    carry_ -= frames;
    const size_t n = static_cast<size_t>(frames);
    buffer_.assign(n * Mixer::kChannels, 0.0f);
    mixer.render(buffer_.data(), n);
    writer_.write(buffer_.data(), n);
}

std::string WavAudioOutput::finish() {
    return writer_.close();
}

std::string useWavAudioOutput(World& world, const std::string& path) {
    auto out = std::make_unique<WavAudioOutput>();
    // A failed open returns before setOutput, so the audio system keeps the output it had.
    if (std::string e = out->open(path, AudioSystem::kSampleRate); !e.empty()) return e;
    world.system<AudioSystem>().setOutput(std::move(out));
    return "";
}

}  // namespace sl
