// The audio system's state behind its handles (EventInstance, Bus, AudioSystem): the bank,
// the mixer and its output, the sounds loaded or on their way from the sample source, and
// every live instance with its voices.
// Internal to platform/audio; the game includes AudioSystem.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SampleSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/backends/null/NullAudioOutput.h"

namespace sl {

// Where the generated sounds are: the build's folder, or the content folder's audio/sounds.
std::string defaultSoundFolder(World& world);

// Turns sound events into mixer voices and follows them until they end. The bank says which layers
// and sounds an event has, parameters choose among them, and playOnce() starts each voice on a
// Sample that may still be waiting for its frames. receive() later fills that same Sample, so
// callers never wait for a load. frame() drives the rest: it takes in loaded sounds, places
// positional voices, lets the output advance the mixer, and then retires instances whose voices
// have ended. Stopping and releasing are separate, and an instance leaves the map only when it is
// both released and stopped.
struct AudioCore {
    struct Instance {
        uint32_t id = 0;
        std::string path;
        std::shared_ptr<const SoundBank> bank;  // keeps `def` alive
        const SoundBank::Event* def = nullptr;  // null: unknown path, plays nothing
        std::map<std::string, float> params;    // values set by the game
        Vec3 position{0, 0, 0};
        PlaybackState state = PlaybackState::Stopped;
        bool released = false;
        std::vector<VoiceId> layerVoices;  // per layer; 0 when not sounding
        std::vector<VoiceId> extraVoices;  // stingers and endings
        // Last whole number set for each stinger parameter, so that setting the same number again
        // does not play the stinger twice.
        std::map<std::string, int> lastTrigger;
        // Also listed in extraVoices, so pitch, pan and stopping reach it there; this copy lets
        // frame() tell when the ending is over.
        VoiceId endingVoice = 0;
        // From here until the next start() the layers no longer follow Select parameters, and a
        // second ending is ignored.
        bool ending = false;
        bool stopAfterEnding = false;
    };

    explicit AudioCore(World& w) : world(w), mixer(AudioSystem::kSampleRate), random(7) {}
    static constexpr const char* kBankFile = "audio/bank.json";

    World& world;
    std::shared_ptr<const SoundBank> bank;
    std::vector<int> mixerBus;  // bank bus index -> mixer bus
    std::string soundFolder;
    Mixer mixer;
    std::unique_ptr<AudioOutput> output = std::make_unique<NullAudioOutput>();
    std::unique_ptr<SampleSource> source;  // made on first use from the sound folder
    std::map<std::string, std::shared_ptr<Sample>> samples;
    std::set<std::string> loopSounds;  // sounds of looping layers: loaded per scene
    std::set<std::string> reported;    // unknown paths and missing sounds, logged once
    Random random;                     // its own, so sound choices never change the game's draws
    OutputMode mode = OutputMode::Default;
    PhoneAudioRouting routing;
    bool paused = false;
    // While false, positional events play at full spatial gain and in the centre.
    bool hasListener = false;
    Vec3 listener{0, 0, 0};
    Vec3 listenerRight{1, 0, 0};
    uint32_t nextId = 1;
    std::map<uint32_t, Instance> instances;

    void note(AudioNote::Kind kind, uint32_t id, std::string_view path, std::string_view name = {},
              float value = 0) {
        output->observe({kind, id, path, name, value});
    }

    void reportOnce(const std::string& key, const std::string& line) {
        if (reported.insert(key).second) world.log().write(line);
    }

    // The bank is read on first need. Whatever the outcome, bank is set afterwards, so a refused
    // file is logged once and not tried again.
    const SoundBank& ensureBank() {
        if (bank) return *bank;
        auto b = std::make_shared<SoundBank>();
        ReadError error;
        const Json* j = world.content().json(kBankFile, error);
        if (!j || !SoundBank::read(*j, world.content().path(kBankFile), *b, error)) {
            // A read that fails part-way may leave entries behind, so the bank is emptied before
            // the lone master bus goes in. With no events in it, every path is unknown and plays
            // nothing.
            world.log().write("Sound bank refused: " + error.message());
            *b = SoundBank{};
            b->buses.push_back({"bus:/Master", -1, 1});
        }
        adopt(std::move(b));
        return *bank;
    }

    void adopt(std::shared_ptr<const SoundBank> b) {
        bank = std::move(b);
        loopSounds.clear();
        for (const auto& [path, e] : bank->events)
            for (const auto& l : e.layers)
                if (l.loop) loopSounds.insert(l.sounds.begin(), l.sounds.end());
        mixerBus.assign(bank->buses.size(), 0);
        // Parents first, whatever order the bank lists them in.
        std::vector<bool> done(bank->buses.size(), false);
        // A bus waits until its parent has a mixer bus. With A under C, B under A, and C at the
        // top, listed A, B, C, the first pass adds only C and the second adds A and then B. Each
        // pass settles at least one bus unless parents form a loop, so as many passes as buses are
        // enough; buses in a loop stay on mixer bus 0.
        for (size_t pass = 0; pass < bank->buses.size(); ++pass)
            for (size_t i = 0; i < bank->buses.size(); ++i) {
                const auto& bus = bank->buses[i];
                if (done[i] || (bus.parent >= 0 && !done[static_cast<size_t>(bus.parent)]))
                    continue;
                const int parent = bus.parent >= 0 ? mixerBus[static_cast<size_t>(bus.parent)] : 0;
                mixerBus[i] = mixer.addBus(parent, bus.volume);
                done[i] = true;
            }
    }

    SampleSource& sampleSource() {
        if (!source) {
            // A folder set before the first request wins over the default. Once the source exists,
            // changing soundFolder has no effect on it.
            if (soundFolder.empty()) soundFolder = defaultSoundFolder(world);
            source = std::make_unique<FileSampleSource>(soundFolder);
        }
        return *source;
    }

    // Voices of sounds that will never arrive end instead of waiting.
    void dropSamples() {
        // The flag is cleared while the map still reaches the Sample. Once the map is emptied,
        // receive() can no longer find it by name to do so.
        for (auto& [name, s] : samples)
            s->pending = false;
        samples.clear();
    }

    // Forgetting the old samples makes each sound be requested again from the new source when next
    // needed. A null source is replaced by the file source at that point.
    void useSource(std::unique_ptr<SampleSource> s) {
        dropSamples();
        source = std::move(s);
    }

    // The sound, loaded or on its way (pending); asked of the source on first use.
    std::shared_ptr<const Sample> sample(const std::string& name) {
        auto it = samples.find(name);
        // A sound that failed to load stays in the map without frames, so it is found here and not
        // requested again until it is dropped.
        if (it != samples.end()) return it->second;
        auto s = std::make_shared<Sample>();
        s->pending = true;
        // The entry must be in the map before the request, because receive() looks results up by
        // name and discards those it cannot find.
        samples[name] = s;
        sampleSource().request(name);
        receive();  // a source that reads in place has it now
        return s;
    }

    void receive() {
        if (!source) return;
        for (SampleSource::Loaded& l : source->collect()) {
            auto it = samples.find(l.name);
            if (it == samples.end()) continue;  // dropped meanwhile
            // The Sample is filled in place rather than replaced, so whoever already holds the
            // pointer gets the frames too.
            Sample& s = *it->second;
            s.pending = false;
            if (!l.error.empty()) {
                reportOnce("sound:" + l.name, "Missing sound " + l.name + ": " + l.error);
                s.frames.clear();
                continue;
            }
            s.rate = l.sample.rate;
            s.frames = std::move(l.sample.frames);
        }
    }

    // Asks for every sound the event may play.
    void preload(const std::string& path) {
        ensureBank();
        const SoundBank::Event* e = bank->event(path);
        if (!e) return;
        for (const auto& l : e->layers)
            for (const auto& name : l.sounds)
                sample(name);
        for (const auto& p : e->params)
            for (const auto& name : p.sounds)
                sample(name);
    }

    // Every sound that is not a looping layer's (effects, stingers, endings): these stay.
    void preloadOneShots() {
        ensureBank();
        // A sound used both by a looping layer and as a stinger counts as looping, so it is left
        // to preload() or to its first play.
        for (const std::string& name : bank->soundNames())
            if (!loopSounds.count(name)) sample(name);
    }

    // A scene asks for the events its file names; looping sounds that it does not name and
    // no voice plays are let go, so that only one world's songs are held at a time.
    void sceneLoaded(const std::string& scene) {
        std::set<std::string> named;
        ReadError error;
        // A scene file that cannot be read names no events, so the looping sounds that nobody else
        // holds are dropped and none are preloaded.
        if (const Json* j = world.content().json(world.content().sceneFile(scene), error))
            collectEvents(*j, named);
        std::set<std::string> keep;
        for (const std::string& path : named)
            if (const SoundBank::Event* e = ensureBank().event(path))
                for (const auto& l : e->layers)
                    keep.insert(l.sounds.begin(), l.sounds.end());
        // A use count of 1 means that only this map holds the sample. Letting go comes before the
        // preloading below, so the old scene's songs are freed before the new ones are requested.
        for (auto it = samples.begin(); it != samples.end();) {
            if (loopSounds.count(it->first) && !keep.count(it->first) &&
                it->second.use_count() == 1)
                it = samples.erase(it);
            else
                ++it;
        }
        for (const std::string& path : named)
            preload(path);
    }

    // Walks arrays and objects to any depth and takes each string value that begins with
    // "event:/", whatever field it sits in. Object keys are not looked at, and the set drops
    // repeats.
    static void collectEvents(const Json& j, std::set<std::string>& out) {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if (s.rfind("event:/", 0) == 0) out.insert(s);
        } else if (j.is_structured()) {
            for (const Json& child : j)
                collectEvents(child, out);
        }
    }

    // Null for an id that was never used or is already erased. The pointer stays valid while other
    // instances come and go, until this one is erased.
    Instance* find(uint32_t id) {
        auto it = instances.find(id);
        return it == instances.end() ? nullptr : &it->second;
    }

    // The game's value comes first, then the bank's default, then 0 for a parameter or event the
    // bank does not know.
    float value(const Instance& in, const std::string& name) const {
        auto it = in.params.find(name);
        if (it != in.params.end()) return it->second;
        if (in.def)
            if (const SoundBank::Param* p = in.def->param(name)) return p->defaultValue;
        return 0;
    }

    // Halves round away from zero: 1.4 gives 1, 1.5 gives 2 and -0.5 gives -1. Conditions and
    // triggers compare these whole numbers, not the raw floats.
    static int whole(float v) { return static_cast<int>(std::lround(v)); }

    // All conditions must hold, so a layer without conditions is always on.
    bool layerOn(const Instance& in, const SoundBank::Layer& l) const {
        for (const auto& c : l.when)
            if (whole(value(in, c.param)) != c.value) return false;
        return true;
    }

    // Contributions add up in semitones before becoming a ratio: a value of 1 at 12 semitones
    // doubles the pitch, and +3 with -3 leaves it at 1. The instance must have a def.
    float pitch(const Instance& in) const {
        float semis = 0;
        for (const auto& p : in.def->params)
            if (p.effect == SoundBank::Effect::Pitch) semis += value(in, p.name) * p.semitones;
        return std::pow(2.0f, semis / 12.0f);
    }

    // Despite the name it starts looping voices as well. The gain is the layer's on or off level,
    // kept apart from the volume so that fadeTo() can move it later. Needs a def.
    VoiceId playOnce(Instance& in, const std::string& sound, float volume, bool loop, float gain) {
        Mixer::VoiceStart s;
        s.bus = mixerBus[static_cast<size_t>(in.def->bus)];
        s.volume = in.def->volume * volume;
        s.pitch = pitch(in);
        s.loop = loop;
        s.gain = gain;
        const VoiceId v = mixer.play(sample(sound), s);
        // Gain and pan are set at once, from the last known listener, so that the voice does not
        // begin centred at full level and jump at the next frame().
        if (v && in.def->positional) {
            mixer.setSpatialGain(v, spatial(in));
            mixer.setPan(v, pan(in));
        }
        return v;
    }

    // The list must not be empty. A single sound is returned without a draw, so it does not move
    // the random sequence on.
    const std::string& pick(const std::vector<std::string>& sounds) {
        if (sounds.size() == 1) return sounds[0];
        return sounds[static_cast<size_t>(random.range(0, static_cast<int>(sounds.size())))];
    }

    // Stops every voice; fading ones stay listed so the instance counts as sounding until
    // its fade has ended.
    void silence(Instance& in, float seconds) {
        for (VoiceId v : in.layerVoices)
            mixer.stop(v, seconds);
        for (VoiceId v : in.extraVoices)
            mixer.stop(v, seconds);
        if (seconds > 0) return;
        // Slots are zeroed rather than removed, because layerVoices is indexed in step with the
        // event's layers.
        std::fill(in.layerVoices.begin(), in.layerVoices.end(), 0);
        in.extraVoices.clear();
    }

    void start(Instance& in) {
        if (in.state != PlaybackState::Stopped) silence(in, 0);
        // An unknown path becomes Playing too. It has no voices, so the next frame() puts it back
        // to Stopped.
        in.state = PlaybackState::Playing;
        in.ending = false;
        in.stopAfterEnding = false;
        in.endingVoice = 0;
        in.lastTrigger.clear();
        in.extraVoices.clear();
        if (in.def) {
            in.layerVoices.assign(in.def->layers.size(), 0);
            for (size_t i = 0; i < in.def->layers.size(); ++i) {
                const auto& l = in.def->layers[i];
                const bool on = layerOn(in, l);
                // Looping layers all start together, silent ones at zero gain, so that
                // music layers stay in step when they fade in later.
                if (!l.loop && !on) continue;
                in.layerVoices[i] =
                    playOnce(in, pick(l.sounds), l.volume, l.loop, on ? 1.0f : 0.0f);
            }
        }
        // The event is built only when someone listens (the headless runner, tests).
        if (world.events().hasListeners()) {
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            for (const auto& [k, v] : in.params)
                params[k] = v;
            nlohmann::ordered_json fields = {{"path", in.path}, {"parameters", params}};
            if (!in.def) fields["unknown"] = true;
            world.events().emit("soundStarted", fields);
        }
        note(AudioNote::Kind::Started, in.id, in.path);
    }

    void stop(Instance& in, StopMode mode) {
        // Noted before the state check, so the output hears of each call, even for an instance
        // that is already stopped.
        note(AudioNote::Kind::Stopped, in.id, in.path,
             mode == StopMode::Immediate ? "immediate" : "fade");
        if (in.state == PlaybackState::Stopped) return;
        if (mode == StopMode::Immediate || !in.def) {
            silence(in, 0);
            in.state = PlaybackState::Stopped;
        } else {
            // The voices stay listed during the fade, and frame() moves the instance to Stopped
            // when the last one has ended.
            silence(in, in.def->fadeOut);
            in.state = PlaybackState::Stopping;
        }
    }

    // A sounding instance plays on and frame() erases it once it stops. A stopped one is erased
    // here, so pointers from find() must not be used after this call.
    void release(uint32_t id) {
        Instance* in = find(id);
        if (!in) return;
        note(AudioNote::Kind::Released, id, in->path);
        in->released = true;
        if (in->state == PlaybackState::Stopped) instances.erase(id);
    }

    void setParameter(Instance& in, const std::string& name, float v) {
        // Read before the new value is stored, as the ending case below needs to know whether the
        // number changed.
        const float before = value(in, name);
        in.params[name] = v;
        note(AudioNote::Kind::Parameter, in.id, in.path, name, v);
        // The value is kept even when nothing plays, and start() uses it for layers and pitch.
        // Stingers and endings react only to a change made while playing.
        if (!in.def || in.state != PlaybackState::Playing) return;
        const SoundBank::Param* p = in.def->param(name);
        if (!p) return;
        switch (p->effect) {
            case SoundBank::Effect::Select:
                if (!in.ending) refreshLayers(in);
                break;
            case SoundBank::Effect::Pitch: {
                const float f = pitch(in);
                for (VoiceId id : in.layerVoices)
                    mixer.setPitch(id, f);
                for (VoiceId id : in.extraVoices)
                    mixer.setPitch(id, f);
                break;
            }
            case SoundBank::Effect::Stinger: {
                const int n = whole(v);
                int& last = in.lastTrigger[name];
                // Numbers count from 1 and wrap: with three sounds, 4 plays the first again.
                // Setting 1, 1 plays once, while 1, 0, 1 plays twice because the 0 is remembered
                // in between.
                if (n >= 1 && n != last)
                    in.extraVoices.push_back(playOnce(
                        in, p->sounds[static_cast<size_t>(n - 1) % p->sounds.size()], 1, false, 1));
                last = n;
                break;
            }
            case SoundBank::Effect::Ending:
            case SoundBank::Effect::End: {
                const int n = whole(v);
                // Compared as whole numbers, so going from 1.2 to 1 triggers nothing.
                if (n < 1 || in.ending || whole(before) == n) break;
                in.ending = true;
                // With End, frame() cuts whatever still sounds when the ending voice finishes.
                // With Ending, the other voices play out by themselves.
                in.stopAfterEnding = p->effect == SoundBank::Effect::End;
                for (size_t i = 0; i < in.layerVoices.size(); ++i)
                    if (in.def->layers[i].loop) {
                        mixer.stop(in.layerVoices[i], p->fade);
                        // The fading loop is no longer tracked from here on, so later pitch
                        // changes do not reach it and it does not keep the instance alive.
                        in.layerVoices[i] = 0;
                    }
                // Numbers past the list take the last sound, unlike stingers, which wrap: with two
                // sounds, 5 gives index 1.
                const size_t k = std::min(static_cast<size_t>(n), p->sounds.size()) - 1;
                in.endingVoice = playOnce(in, p->sounds[k], 1, false, 1);
                in.extraVoices.push_back(in.endingVoice);
                break;
            }
        }
    }

    void refreshLayers(Instance& in) {
        for (size_t i = 0; i < in.def->layers.size(); ++i) {
            const auto& l = in.def->layers[i];
            if (!l.loop) continue;  // one-shots choose their layers when they start
            // Only the gain moves. The voice has been running since start(), so the layer comes in
            // at the same point as the others.
            mixer.fadeTo(in.layerVoices[i], layerOn(in, l) ? 1.0f : 0.0f, l.fade);
        }
    }

    float spatial(const Instance& in) const {
        if (!in.def || !in.def->positional || !hasListener) return 1;
        const float d = distance(in.position, listener);
        if (d <= in.def->minDistance) return 1;
        if (d >= in.def->maxDistance) return 0;
        // Falls in a straight line between the two distances: with 2 and 10, a sound 4 away gets 1
        // - 2/8 = 0.75. If both distances are equal, one of the returns above has already applied,
        // so the divisor is not zero.
        return 1 - (d - in.def->minDistance) / (in.def->maxDistance - in.def->minDistance);
    }

    // Sounds to the listener's side lean that way, never fully.
    float pan(const Instance& in) const {
        if (!in.def || !in.def->positional || !hasListener) return 0;
        const Vec3 d = in.position - listener;
        // Inside minDistance the divisor stays at minDistance, so the lean fades out as the sound
        // nears the listener instead of flipping sides. With a minimum of 2, a sound 1 to the
        // right gets 1/2 * 0.6 = 0.3, and one 5 to the right gets 0.6. The small floor avoids
        // dividing by zero.
        const float reach = std::max(glm::length(d), std::max(in.def->minDistance, 1e-3f));
        return std::clamp(glm::dot(d, listenerRight) / reach, -1.0f, 1.0f) * 0.6f;
    }

    // Also tidies up: ended layer voices become 0 and ended extras are removed. The loop does not
    // stop at the first live voice, since every slot has to be checked.
    bool sounding(Instance& in) {
        bool any = false;
        for (VoiceId& v : in.layerVoices) {
            if (v && !mixer.playing(v)) v = 0;
            any = any || v;
        }
        in.extraVoices.erase(std::remove_if(in.extraVoices.begin(), in.extraVoices.end(),
                                            [&](VoiceId v) { return !mixer.playing(v); }),
                             in.extraVoices.end());
        return any || !in.extraVoices.empty();
    }

    void frame(double seconds) {
        receive();
        bool positional = false;
        for (auto& [id, in] : instances)
            positional =
                positional || (in.def && in.def->positional && in.state != PlaybackState::Stopped);
        // The camera is looked up only while a positional event is active, so the listener can be
        // out of date at other times.
        if (positional && !externalListener) {
            GameObject* cam = world.findWithTag("MainCamera");
            hasListener = cam != nullptr;
            if (cam) {
                listener = cam->transform().position();
                listenerRight = cam->transform().right();
            }
        }
        for (auto& [id, in] : instances) {
            if (!positional) break;
            if (in.state == PlaybackState::Stopped || !in.def || !in.def->positional) continue;
            const float g = spatial(in), p = pan(in);
            for (VoiceId v : in.layerVoices) {
                mixer.setSpatialGain(v, g);
                mixer.setPan(v, p);
            }
            for (VoiceId v : in.extraVoices) {
                mixer.setSpatialGain(v, g);
                mixer.setPan(v, p);
            }
        }
        // Mixing comes after the placing above, so this frame's audio uses the new positions, and
        // before the cleanup below, so voices that end in it are noticed in the same frame.
        output->advance(mixer, seconds);
        for (auto it = instances.begin(); it != instances.end();) {
            Instance& in = it->second;
            if (in.state != PlaybackState::Stopped) {
                if (in.stopAfterEnding && !mixer.playing(in.endingVoice)) silence(in, 0);
                if (!sounding(in)) in.state = PlaybackState::Stopped;
            }
            if (in.released && in.state == PlaybackState::Stopped)
                it = instances.erase(it);
            else
                ++it;
        }
    }

    // When true, frame() leaves the listener fields alone, and whoever set this must keep
    // listener, listenerRight and hasListener up to date.
    bool externalListener = false;
};

}  // namespace sl
