// Helpers for the audio tests: a world whose audio system uses a small bank and tones written
// to a temporary folder, and measurements of rendered sound.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WavFile.h"
#include "support/TestWorld.h"

namespace sl::test {

// A mono sine of `hz` at `amp`, `seconds` long, at `rate`.
inline std::vector<float> sine(double hz, double seconds, float amp = 0.5f, int rate = 22050) {
    std::vector<float> v(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = amp * static_cast<float>(std::sin(6.283185307179586 * hz * i / rate));
    return v;
}

inline void writeTone(const std::string& folder, const std::string& name, double hz, double seconds,
                      float amp = 0.5f) {
    files::writeAtomically(folder + "/" + name + ".wav",
                           encodeWav(sine(hz, seconds, amp), 1, 22050));
}

// Root mean square of one channel of interleaved stereo frames [from, to).
inline double rms(const std::vector<float>& stereo, size_t from, size_t to) {
    double sum = 0;
    to = std::min(to, stereo.size() / 2);
    if (to <= from) return 0;
    for (size_t i = from; i < to; ++i)
        sum += stereo[2 * i] * stereo[2 * i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Upward zero crossings of the left channel per second over [from, to).
inline double frequency(const std::vector<float>& stereo, size_t from, size_t to, int rate) {
    int crossings = 0;
    to = std::min(to, stereo.size() / 2);
    for (size_t i = from + 1; i < to; ++i)
        if (stereo[2 * (i - 1)] < 0 && stereo[2 * i] >= 0) ++crossings;
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

// Frames of the left channel from the last one that is not silent.
inline size_t soundingFrames(const std::vector<float>& stereo, float floor = 1e-4f) {
    for (size_t i = stereo.size() / 2; i-- > 0;)
        if (std::fabs(stereo[2 * i]) > floor) return i + 1;
    return 0;
}

// An output that keeps everything it mixes (interleaved stereo).
class CaptureOutput : public AudioOutput {
public:
    std::string name() const override { return "capture"; }
    void advance(Mixer& mixer, double seconds) override {
        carry_ += seconds * mixer.sampleRate();
        const size_t n = static_cast<size_t>(std::floor(carry_));
        carry_ -= static_cast<double>(n);
        const size_t at = frames.size();
        frames.resize(at + n * 2, 0.0f);
        mixer.render(frames.data() + at, n);
    }
    size_t frameCount() const { return frames.size() / 2; }
    std::vector<float> frames;

private:
    double carry_ = 0;
};

// A world with the given bank (JSON text) and tones "a440" (1 s), "a220loop" (1 s),
// "b880" (0.5 s) and "end330" (0.25 s) in a temporary sound folder.
class AudioWorld {
public:
    explicit AudioWorld(const std::string& bankJson) {
        folder_ = tw.tempDir() + "/sounds";
        files::makeDirectories(folder_);
        writeTone(folder_, "a440", 440, 1.0);
        writeTone(folder_, "a220loop", 220, 1.0);
        writeTone(folder_, "b880", 880, 0.5);
        writeTone(folder_, "end330", 330, 0.25);
        SoundBank bank;
        ReadError fault;
        SoundBank::read(nlohmann::json::parse(bankJson), "bank.json", bank, fault);
        error = fault.message();
        audio().useBank(bank);
        audio().setSoundFolder(folder_);
        auto out = std::make_unique<CaptureOutput>();
        capture = out.get();
        audio().setOutput(std::move(out));
    }
    // Steps the world for `seconds` at 60 frames a second.
    void run(double seconds) { tw.step(static_cast<int>(std::lround(seconds * 60))); }
    size_t now() const { return capture->frameCount(); }
    AudioSystem& audio() { return tw->system<AudioSystem>(); }
    Mixer& mixer() { return audio().mixer(); }
    TestWorld tw;
    std::string error;
    CaptureOutput* capture = nullptr;

private:
    std::string folder_;
};

}  // namespace sl::test
