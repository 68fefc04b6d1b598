// Software mixer.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace sl {

// Voices are added into an interleaved stereo buffer. play fills a free or new slot and returns an
// id, by which the other calls find the voice again, so the id of an ended voice has no effect.
// fadeTo and stop set a target and a step per frame, which render then follows while it advances
// the position and frees voices that end. The constructor creates bus 0, the root to which bad bus
// indices fall back.
Mixer::Mixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {
    buses_.push_back({-1, 1.0f});
}

int Mixer::addBus(int parent, float volume) {
    // A parent must already exist, so it has a lower index than its child and the walk in busLevel
    // must end.
    if (parent < 0 || parent >= busCount()) parent = 0;
    buses_.push_back({parent, std::max(volume, 0.0f)});
    return busCount() - 1;
}

void Mixer::setBusVolume(int bus, float volume) {
    if (bus >= 0 && bus < busCount()) buses_[bus].volume = std::max(volume, 0.0f);
}

float Mixer::busVolume(int bus) const {
    return bus >= 0 && bus < busCount() ? buses_[bus].volume : 0.0f;
}

float Mixer::busLevel(int bus) const {
    float level = 1;
    // Multiplies up to the root, whose parent -1 ends the loop: a bus at 0.5 under a master at 0.8
    // gives 0.4.
    for (int b = bus; b >= 0 && b < busCount(); b = buses_[b].parent)
        level *= buses_[b].volume;
    return level;
}

Mixer::Voice* Mixer::find(VoiceId id) {
    if (!id) return nullptr;
    for (auto& v : voices_)
        if (v.live && v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

VoiceId Mixer::play(std::shared_ptr<const Sample> sample, const VoiceStart& s) {
    // A pending sample is accepted without frames, as its data is still to come; an empty loaded
    // one gives no voice.
    if (!sample || (!sample->pending && (sample->frames.empty() || sample->rate <= 0))) return 0;
    Voice* slot = nullptr;
    for (auto& v : voices_)
        if (!v.live) {
            slot = &v;
            break;
        }
    // Growing the list can move the voices, so no Voice pointer may be held across a call of play.
    if (!slot) slot = &voices_.emplace_back();
    Voice& v = *slot;
    v = Voice{};
    v.sample = std::move(sample);
    v.id = nextId_++;
    // After a wrap 0 is skipped, since it stands for no voice.
    if (nextId_ == 0) nextId_ = 1;
    v.step = static_cast<double>(v.sample->rate) / rate_;
    v.awaiting = v.sample->pending;
    v.pitch = std::max(s.pitch, 0.0f);
    v.volume = std::max(s.volume, 0.0f);
    v.bus = s.bus >= 0 && s.bus < busCount() ? s.bus : 0;
    v.loop = s.loop;
    v.live = true;
    v.gain = 0;
    v.target = 0;
    ++active_;
    fadeTo(v.id, s.gain, s.fadeIn);
    return v.id;
}

bool Mixer::playing(VoiceId id) const {
    return find(id) != nullptr;
}

void Mixer::fadeTo(VoiceId id, float gain, float seconds) {
    Voice* v = find(id);
    if (!v) return;
    v->target = std::max(gain, 0.0f);
    v->stopAtSilence = false;
    const double frames = static_cast<double>(seconds) * rate_;
    // Less than one output frame counts as at once, which also keeps 0 seconds out of the
    // division.
    if (frames < 1) {
        v->gain = v->target;
        v->gainStep = 0;
    } else {
        v->gainStep = static_cast<float>((v->target - v->gain) / frames);
    }
}

void Mixer::stop(VoiceId id, float seconds) {
    Voice* v = find(id);
    if (!v) return;
    fadeTo(id, 0, seconds);
    // Set after fadeTo, which clears the flag. A voice already at zero gain ends right here
    // instead of waiting for render.
    v->stopAtSilence = true;
    if (v->gain <= 0) {
        v->live = false;
        v->sample.reset();
        --active_;
    }
}

void Mixer::setPitch(VoiceId id, float pitch) {
    if (Voice* v = find(id)) v->pitch = std::max(pitch, 0.0f);
}

void Mixer::setSpatialGain(VoiceId id, float gain) {
    if (Voice* v = find(id)) v->spatial = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::setPan(VoiceId id, float pan) {
    if (Voice* v = find(id)) v->pan = std::clamp(pan, -1.0f, 1.0f);
}

float Mixer::gain(VoiceId id) const {
    const Voice* v = find(id);
    return v ? v->gain : 0.0f;
}

void Mixer::render(float* out, size_t frames) {
    if (paused_ || frames == 0) return;
    for (auto& v : voices_) {
        if (!v.live) continue;
        renderVoice(v, out, frames);
        if (!v.live) {
            v.sample.reset();
            --active_;
        }
    }
}

void Mixer::renderVoice(Voice& v, float* out, size_t frames) {
    if (v.sample->pending) {
        v.waited += static_cast<double>(v.pitch) * static_cast<double>(frames);
        return;
    }
    const std::vector<float>& data = v.sample->frames;
    if (data.empty() || v.sample->rate <= 0) {
        v.live = false;
        return;
    }
    if (v.awaiting) {
        v.step = static_cast<double>(v.sample->rate) / rate_;
        // Catches up with the time spent waiting: 4410 output frames at pitch 1 with a 22050 Hz
        // sample in a 44100 Hz mix (step 0.5) start at frame 2205.
        v.pos = v.waited * v.step;
        v.awaiting = false;
    }
    const double length = static_cast<double>(data.size());
    const double inc = v.step * v.pitch;
    // The bus, distance and volume factor moves smoothly across the block (no clicks when a
    // slider moves); the fade gain moves per frame.
    const float level = busLevel(v.bus) * v.spatial * v.volume;
    // A negative last level marks the first block, which starts at its level instead of ramping up
    // to it.
    float lv = v.lastLevel < 0 ? level : v.lastLevel;
    const float lvStep = (level - lv) / static_cast<float>(frames);
    v.lastLevel = level;
    const float left = v.pan > 0 ? 1 - v.pan : 1;
    const float right = v.pan < 0 ? 1 + v.pan : 1;
    double pos = v.pos;
    float g = v.gain;
    const float target = v.target;
    const float gs = v.gainStep;
    // A fading voice takes the loop below even without a buffer, so that its gain stays right; so
    // does one that has to end at silence.
    if (g == target && (g == 0 || !out) && !v.stopAtSilence) {
        // Silent (a music layer waiting to fade in) or not heard: only move on.
        pos += inc * static_cast<double>(frames);
        if (pos >= length) {
            if (v.loop)
                pos = std::fmod(pos, length);
            else
                v.live = false;
        }
        v.pos = pos;
        return;
    }
    for (size_t i = 0; i < frames; ++i) {
        if (pos >= length) {
            if (!v.loop) {
                v.live = false;
                break;
            }
            pos = std::fmod(pos, length);
        }
        if (g != target) {
            g += gs;
            if ((gs > 0 && g >= target) || (gs < 0 && g <= target) || gs == 0) g = target;
        }
        if (v.stopAtSilence && g <= 0) {
            v.live = false;
            break;
        }
        if (out) {
            const size_t i0 = static_cast<size_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(i0));
            // The last frame blends into the first when looping and otherwise into itself, so the
            // read stays inside the data.
            const size_t i1 = i0 + 1 < data.size() ? i0 + 1 : (v.loop ? 0 : i0);
            const float s = data[i0] + (data[i1] - data[i0]) * frac;
            lv += lvStep;
            const float y = s * g * lv;
            out[2 * i] += y * left;
            out[2 * i + 1] += y * right;
        }
        pos += inc;
    }
    v.pos = pos;
    v.gain = g;
}

}  // namespace sl
