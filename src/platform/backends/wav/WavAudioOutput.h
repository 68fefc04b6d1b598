// WAV-file audio output: renders the mix of each frame's real time into a 16-bit stereo WAV
// file, so headless runs and tests can listen to (and measure) what the game played.
// Uses the engine's own WAV writer (platform/audio/WavFile.h).
#pragma once

#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/WavFile.h"

namespace sl {

class World;

class WavAudioOutput : public AudioOutput {
public:
    // Returns "" or why the file cannot be written (then nothing is written).
    std::string open(const std::string& path, int sampleRate);
    std::string name() const override { return "wav"; }
    void advance(Mixer& mixer, double seconds) override;
    std::string finish() override;
    uint64_t framesWritten() const { return writer_.framesWritten(); }

private:
    WavStreamWriter writer_;
    std::vector<float> buffer_;
    double carry_ = 0;
};

// Makes the world's audio system mix into the WAV file at `path`; returns "" or the error.
std::string useWavAudioOutput(World& world, const std::string& path);

}  // namespace sl
