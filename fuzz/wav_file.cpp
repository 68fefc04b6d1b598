// Fuzz target for the WAV reader the audio system loads its sounds with, and the mixer that
// plays what it accepts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto sample = std::make_shared<sl::Sample>();
    if (!sl::parseWav(bytes, *sample).empty()) return 0;
    sl::Mixer mixer(44100);
    sl::Mixer::VoiceStart start;
    start.pitch = 1.7f;
    mixer.play(sample, start);
    std::vector<float> out(512 * sl::Mixer::kChannels, 0.0f);
    mixer.render(out.data(), 512);
    return 0;
}
