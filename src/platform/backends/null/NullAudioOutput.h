// Null audio output: plays nothing but keeps time (voices advance and finish) and records
// every note the audio system sends (instances created, started, stopped, released,
// parameter and bus changes), for tests and for runs without a sound device.
#pragma once

#include <vector>

#include "platform/audio/AudioOutput.h"

namespace sl {

class NullAudioOutput : public AudioOutput {
public:
    std::string name() const override { return "null"; }
    void advance(Mixer& mixer, double seconds) override;
    void observe(const AudioNote& note) override { notes_.push_back(note); }

    const std::vector<AudioNote>& notes() const { return notes_; }
    void clear() { notes_.clear(); }

private:
    std::vector<AudioNote> notes_;
    double carry_ = 0;
};

}  // namespace sl
