// The audio output backend interface: the audio system hands each frame's real time to its
// output, which pulls that much of the mix (or, for a device, what its queue needs). Backends
// live in platform/backends/: null (records what the game does), wav (a file), openal (device).
#pragma once

#include <string>
#include <string_view>

namespace sl {

class Mixer;

// The low-level output type: Default, or the phone's audio-track output used with Bluetooth.
enum class OutputMode { Default, AudioTrack };

// What the game did with an instance or a bus, as told to the output.
struct AudioNote {
    enum class Kind {
        Created,
        Started,
        Stopped,
        Released,
        Parameter,
        Position,
        BusVolume,
        Paused,
        Resumed,
        OutputModeSet
    };
    Kind kind = Kind::Created;
    unsigned id = 0;  // instance id (0 for buses and global notes)
    // Valid only while the note is observed: an output that keeps notes copies them.
    std::string_view path;  // event or bus path
    std::string_view name;  // parameter name; for Stopped "fade" or "immediate"
    float value = 0;        // parameter value, bus volume, output mode
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual std::string name() const = 0;
    // `seconds` of real time passed since the last call; mix and deliver the sound.
    virtual void advance(Mixer& mixer, double seconds) = 0;
    virtual void observe(const AudioNote& /*note*/) {}
    // Finishes (files are completed); returns "" or what went wrong.
    virtual std::string finish() { return ""; }
};

}  // namespace sl
