// Null audio output: plays nothing but keeps time (voices advance and finish) and records
// every note the audio system sends (instances created, started, stopped, released,
// parameter and bus changes), for tests and for runs without a sound device.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace sl {

class NullAudioOutput : public AudioOutput {
public:
    // A note as kept: its own copy of the texts.
    struct Note {
        AudioNote::Kind kind = AudioNote::Kind::Created;
        unsigned id = 0;
        std::string path;
        std::string name;
        float value = 0;
    };

    // Unless told not to record (a measurement that must not allocate per sound).
    explicit NullAudioOutput(bool record = true) : record_(record) {}
    std::string name() const override { return "null"; }
    void advance(Mixer& mixer, double seconds) override;
    void observe(const AudioNote& note) override {
        if (record_)
            notes_.push_back(
                {note.kind, note.id, std::string(note.path), std::string(note.name), note.value});
    }

    const std::vector<Note>& notes() const { return notes_; }
    void clear() { notes_.clear(); }

private:
    bool record_;
    std::vector<Note> notes_;
    double carry_ = 0;
};

}  // namespace sl
