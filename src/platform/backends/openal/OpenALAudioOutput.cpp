// OpenAL audio output.
#include "platform/backends/openal/OpenALAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"

namespace sl {

// Feeds the mixer's sound to the device in buffers of 1024 frames. The first advance queues all
// six and later ones refill just those the device has finished, so the device's pace, not the
// seconds passed in, decides how much is mixed. While source_ is 0, advance instead mixes into
// nothing by elapsed time; close brings back that state after a failed start or finish.
OpenALAudioOutput::OpenALAudioOutput(Log& log, int sampleRate) : rate_(sampleRate) {
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
        log.write("No sound device; running silent");
        return;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        log.write("No sound device; running silent");
        close();
        return;
    }
    // Clears an earlier error so that the check below reports on these two calls alone.
    alGetError();
    alGenSources(1, &source_);
    alGenBuffers(kBuffers, buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        log.write("No sound device; running silent");
        close();
    }
}

OpenALAudioOutput::~OpenALAudioOutput() {
    close();
}

// Releases whatever was opened, in reverse order, and zeroes each handle so that a second call,
// such as the destructor's after finish, does nothing.
void OpenALAudioOutput::close() {
    if (source_) {
        alSourceStop(source_);
        // A buffer still attached to a source cannot be deleted.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(kBuffers, buffers_.data());
        source_ = 0;
    }
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

void OpenALAudioOutput::fill(Mixer& mixer, ALuint buffer) {
    mix_.assign(static_cast<size_t>(kBufferFrames) * Mixer::kChannels, 0.0f);
    mixer.render(mix_.data(), kBufferFrames);
    pcm_.resize(mix_.size());
    // Clamping keeps loud mixes within a short: 1.5 becomes 32767 instead of overflowing.
    for (size_t i = 0; i < mix_.size(); ++i)
        pcm_[i] = static_cast<short>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(),
                 static_cast<ALsizei>(pcm_.size() * sizeof(short)), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
}

void OpenALAudioOutput::advance(Mixer& mixer, double seconds) {
    if (!source_) {
        // Silent: keep the voices moving with real time.
        carry_ += std::max(seconds, 0.0) * mixer.sampleRate();
        // At 44100 Hz a step of 1/64 s is 689.0625 frames: 689 are mixed and 0.0625 waits in
        // carry_.
        const double frames = std::floor(carry_);
        carry_ -= frames;
        mixer.render(nullptr, static_cast<size_t>(frames));
        return;
    }
    ALint queued = 0, processed = 0, state = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) {
        // The first frame: fill the whole ring.
        for (ALuint b : buffers_)
            fill(mixer, b);
    } else {
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            fill(mixer, b);
        }
    }
    // Asked after the refill, so a source that ran dry has fresh buffers to play.
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Starting, or restarting after the frames came too slowly and the queue ran dry.
    if (state != AL_PLAYING) alSourcePlay(source_);
}

std::string OpenALAudioOutput::finish() {
    close();
    return "";
}

void useDeviceAudioOutput(World& world) {
    world.system<AudioSystem>().setOutput(
        std::make_unique<OpenALAudioOutput>(world.log(), AudioSystem::kSampleRate));
}

}  // namespace sl
