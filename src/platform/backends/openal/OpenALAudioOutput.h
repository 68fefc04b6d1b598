// OpenAL audio output: streams the software mixer's stereo mix through one OpenAL source with
// a small ring of queued buffers, refilled from the main thread each frame. Desktop (openal-
// soft) and web (the compiler's built-in OpenAL). When no device opens, it says so once in the
// log and carries on silently, keeping time so that sounds still finish.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <array>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace sl {

class World;
class Log;

class OpenALAudioOutput : public AudioOutput {
public:
    static constexpr int kBuffers = 6;
    static constexpr int kBufferFrames = 1024;  // about 23 ms each at 44.1 kHz

    OpenALAudioOutput(Log& log, int sampleRate);
    ~OpenALAudioOutput() override;
    OpenALAudioOutput(const OpenALAudioOutput&) = delete;
    OpenALAudioOutput& operator=(const OpenALAudioOutput&) = delete;

    std::string name() const override { return "openal"; }
    bool hasDevice() const { return source_ != 0; }
    void advance(Mixer& mixer, double seconds) override;
    std::string finish() override;

private:
    void fill(Mixer& mixer, ALuint buffer);
    void close();

    int rate_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint source_ = 0;
    std::array<ALuint, kBuffers> buffers_{};
    std::vector<float> mix_;
    std::vector<short> pcm_;
    double carry_ = 0;  // without a device: frames of time not yet mixed
};

// Makes the world's audio system play through the sound device (silently when there is none).
void useDeviceAudioOutput(World& world);

}  // namespace sl
