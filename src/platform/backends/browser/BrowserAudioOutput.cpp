// Sound through the page.
#include "platform/backends/browser/BrowserAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/backends/browser/BrowserSampleSource.h"

namespace sl {

namespace {
// Frames the page holds and has not played yet; -1 while its audio is not running.
EM_JS(int, sl_page_audio_queued, (), { return Module.slAudio ? Module.slAudio.queued() : -1; });
// The pointer is a byte address, and >> 2 turns it into an index of 4-byte floats; each frame has
// two. The page gets a view of the mix, not a copy.
EM_JS(void, sl_page_audio_push, (const float* samples, int frames),
      { Module.slAudio.push(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * 2)); });
}  // namespace

void BrowserAudioOutput::advance(Mixer& mixer, double seconds) {
    const int queued = sl_page_audio_queued();
    if (queued < 0) {
        // The fraction of a frame is kept for the next call, or time would slowly fall behind:
        // 0.0167 s at 44100 Hz is 736.47 frames, so 736 are rendered and 0.47 carried.
        carry_ += std::max(seconds, 0.0) * mixer.sampleRate();
        const double frames = std::floor(carry_);
        carry_ -= frames;
        mixer.render(nullptr, static_cast<size_t>(frames));
        return;
    }
    carry_ = 0;
    // The page's queue sets the pace here, not `seconds`: with 3000 frames queued 1096 are mixed,
    // with 4096 or more none.
    const int frames = kLeadFrames - queued;
    if (frames <= 0) return;
    mix_.assign(static_cast<size_t>(frames) * Mixer::kChannels, 0.0f);
    mixer.render(mix_.data(), static_cast<size_t>(frames));
    for (float& s : mix_)
        s = std::clamp(s, -1.0f, 1.0f);
    sl_page_audio_push(mix_.data(), frames);
}

void useBrowserAudio(World& world) {
    AudioSystem& audio = world.system<AudioSystem>();
    audio.setOutput(std::make_unique<BrowserAudioOutput>());
    audio.setSampleSource(std::make_unique<BrowserSampleSource>());
    audio.preloadOneShots();
}

}  // namespace sl
