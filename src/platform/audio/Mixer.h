// The software mixer: voices playing mono samples at any pitch (linear-interpolation rate
// conversion), with fades, looping, a tree of buses with volumes and a per-voice distance
// gain, summed into interleaved stereo floats. Single-threaded: the output backend asks for
// frames from the main thread. No library.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Sample.h"

namespace sl {

using VoiceId = uint32_t;  // 0 is no voice

class Mixer {
public:
    static constexpr int kChannels = 2;

    explicit Mixer(int sampleRate = 44100);
    int sampleRate() const { return rate_; }

    // Buses: index 0 is the master; others feed their parent.
    int addBus(int parent, float volume);
    void setBusVolume(int bus, float volume);
    float busVolume(int bus) const;
    int busCount() const { return static_cast<int>(buses_.size()); }

    struct VoiceStart {
        int bus = 0;
        float gain = 1;    // the voice's own level (fades act on it)
        float volume = 1;  // a fixed factor (the event's and the layer's volume)
        float pitch = 1;   // playback speed factor
        bool loop = false;
        float fadeIn = 0;  // seconds from silence to `gain`
    };
    // A pending sample's voice keeps time in silence and is heard from where it would be
    // once the sample has arrived (so layers started together stay in step); it ends then if
    // the sample never came.
    VoiceId play(std::shared_ptr<const Sample> sample, const VoiceStart& start);
    bool playing(VoiceId v) const;
    // Moves the voice's gain to `gain` over `seconds` (at once when 0).
    void fadeTo(VoiceId v, float gain, float seconds);
    // Fades to silence over `seconds` and ends the voice (at once when 0).
    void stop(VoiceId v, float seconds);
    void setPitch(VoiceId v, float pitch);
    void setSpatialGain(VoiceId v, float gain);
    // -1 full left .. 0 centre .. 1 full right; the far side is turned down, the near one kept.
    void setPan(VoiceId v, float pan);
    float gain(VoiceId v) const;  // the current fade level, 0 when not playing
    size_t voiceCount() const { return active_; }

    // While paused every voice holds its place and the output is silent.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Adds `frames` frames of the mix to `out` (interleaved stereo, zeroed by the caller), or
    // only advances the voices when `out` is null.
    void render(float* out, size_t frames);

private:
    struct Voice {
        std::shared_ptr<const Sample> sample;
        VoiceId id = 0;
        double pos = 0;
        double step = 1;    // source frames per output frame at pitch 1
        double waited = 0;  // output frames (times pitch) passed while the sample was pending
        float pitch = 1;
        float gain = 0;
        float target = 0;
        float gainStep = 0;  // per output frame
        float volume = 1;
        float spatial = 1;
        float pan = 0;
        float lastLevel = -1;  // bus x spatial x volume at the end of the last block
        int bus = 0;
        bool loop = false;
        bool stopAtSilence = false;
        bool live = false;
        bool awaiting = false;  // started on a pending sample, not heard yet
    };
    struct Bus {
        int parent = -1;
        float volume = 1;
    };

    Voice* find(VoiceId v);
    const Voice* find(VoiceId v) const;
    float busLevel(int bus) const;
    void renderVoice(Voice& v, float* out, size_t frames);

    int rate_;
    std::vector<Bus> buses_;
    std::vector<Voice> voices_;
    size_t active_ = 0;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace sl
