// The sound bank: what each audio event path plays (its layers of sounds, looping or one-shot,
// positional or not, the bus it feeds) and what each named parameter does; the buses with
// their volumes. Read from content/audio/bank.json (JsonReader); a faulty bank is refused
// with the place of the fault. Sound names refer to generated WAV files (src/soundgen).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/JsonReader.h"

namespace sl {

struct SoundBank {
    struct Bus {
        std::string path;  // "bus:/Master", "bus:/Master/SFX", ...
        int parent = -1;   // index of the enclosing bus; -1 for the master
        float volume = 1;
    };

    enum class Effect {
        Select,   // layers name it in "when": they fade in and out as it changes
        Pitch,    // shifts the pitch of every sound by `semitones` per unit
        Stinger,  // a change to a whole number n >= 1 plays sounds[(n - 1) % count] once
        Ending,   // n >= 1: looping layers fade out over `fade`, sounds[n - 1] plays once
        End       // as Ending, and the instance stops once that sound has played
    };

    struct Param {
        std::string name;
        Effect effect = Effect::Select;
        float defaultValue = 0;
        float semitones = 0;              // Pitch
        float fade = 0.3f;                // Ending, End: fade of the looping layers
        std::vector<std::string> sounds;  // Stinger, Ending, End
    };

    struct Condition {
        std::string param;
        int value = 0;  // the layer plays while the parameter, rounded, equals this
    };

    struct Layer {
        std::vector<std::string> sounds;  // one sound, or a random choice at each start
        bool loop = false;
        float volume = 1;
        float fade = 0.1f;  // seconds to fade in or out when its conditions change
        std::vector<Condition> when;
    };

    struct Event {
        std::string path;
        int bus = 0;
        float volume = 1;
        bool positional = false;
        float minDistance = 12;  // full volume up to here
        float maxDistance = 40;  // silent from here
        float fadeOut = 0.3f;    // seconds of a stop that allows fading out
        std::vector<Layer> layers;
        std::vector<Param> params;
        const Param* param(const std::string& name) const;
    };

    std::vector<Bus> buses;
    std::map<std::string, Event> events;

    int busIndex(const std::string& path) const;  // -1 when unknown
    const Event* event(const std::string& path) const;
    // Every sound any event names.
    std::set<std::string> soundNames() const;

    // Reads a bank; false with the fault (at a place like events["event:/X"].layers[0]).
    // `file` names the bank in the fault.
    static bool read(const Json& j, const std::string& file, SoundBank& out, ReadError& error);
};

}  // namespace sl
