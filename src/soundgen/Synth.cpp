// Sound synthesis from recipes.
#include "soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace sl::soundgen {

namespace {

using Json = nlohmann::json;
// One full turn in radians, so kTau * f / rate is the angle a tone of f Hz advances in one frame.
constexpr double kTau = 6.283185307179586;

// Raised by the checks below; parseRecipes and render catch it and return its text behind the
// place they had reached.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key gives the fallback, but a key that holds something other than a number is an
// error, so a mistake in a recipe is reported and not replaced by the default.
float num(const Json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j.at(key).is_number()) throw Bad(std::string(key) + ": expected a number");
    return j.at(key).get<float>();
}

// A sound being rendered: `frames` long, wrapping round when it loops.
struct Canvas {
    std::vector<float> data;
    bool loop = false;
    // Mixes by adding, so overlapping notes sum. A frame outside the sound is dropped, or folded
    // back into it when it loops.
    void add(long at, float v) {
        const long n = static_cast<long>(data.size());
        if (loop) {
            // The remainder of a negative number is negative in C++, hence the second step: with n
            // = 100, -30 becomes 70 and 250 becomes 50.
            if (at >= n || at < 0) at = ((at % n) + n) % n;
        } else if (at < 0 || at >= n) {
            return;
        }
        data[static_cast<size_t>(at)] += v;
    }
};

// A xorshift generator with a fixed start, so a recipe gives the same noise each time it is
// rendered. The state must never be zero, since the shifts would keep it there. Results lie
// between -1 and 1.
struct Noise {
    uint32_t s = 0x9e3779b9u;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// One-pole filter coefficient for a cutoff.
float onePole(double hz, int rate) {
    // The share of the gap to the input that the filter closes in one frame: 0 at 0 Hz, nearing 1
    // for high cutoffs. 2500 Hz at a rate of 22050 gives about 0.51.
    return static_cast<float>(1.0 - std::exp(-kTau * hz / rate));
}

// Adds one note: a sine for each partial, doubled if the instrument is detuned, and then the
// click. A sustaining instrument holds for `seconds` and then dies away by its release; any other
// fades from the start, and `seconds` only sets how long its bend takes.
void renderTone(Canvas& c, const Instrument& ins, double freq, long start, double seconds,
                float gain, float bend, int rate, Noise& noise) {
    const double hold = ins.sustain ? seconds : 0;
    // Seven time constants bring the level down to about 0.0009, so little is lost where the
    // frames end.
    const double tail = ins.sustain ? ins.release * 7 : ins.decay * 7;
    const long frames = static_cast<long>((hold + tail) * rate) + 1;
    // At least one frame, as the attack curve divides by it.
    const long attackFrames = std::max(1L, static_cast<long>(ins.attack * rate));
    const int copies = ins.detune != 0 ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
        const double cents = copy == 0 ? 0 : ins.detune;
        // Two copies at half gain keep the note near the level of a single one.
        const float copyGain = copies == 2 ? 0.5f : 1.0f;
        for (const auto& p : ins.partials) {
            const double f0 = freq * p.ratio * std::pow(2.0, cents / 1200.0);
            // A tone above half the sample rate would fold back as a false lower one, so a partial
            // whose highest pitch reaches 0.45 of the rate is left out: from 9922.5 Hz at 22050.
            // Only an upward bend raises that pitch.
            if (f0 * (bend > 0 ? std::pow(2.0, bend / 12.0) : 1.0) >= rate * 0.45) continue;
            // A rotating phasor instead of a sine per frame; renormalised now and then.
            double re = 1, im = 0;
            // Without sustain, a partial's own decay number speeds up its fall: 2 halves the time
            // constant.
            const double k = ins.sustain ? 1.0 / std::max(ins.release, 0.01f)
                                         : p.decay / std::max(ins.decay, 0.01f);
            const double fall = std::exp(-k / rate);
            double level = 1;
            double cr = std::cos(kTau * f0 / rate), ci = std::sin(kTau * f0 / rate);
            for (long i = 0; i < frames; ++i) {
                // The pitch moves over the note's length and then stays. A bend of 12 ends an
                // octave up, with a factor of about 1.41 halfway.
                if (bend != 0) {
                    const double u = std::min(1.0, i / (seconds * rate));
                    const double w = kTau * f0 * std::pow(2.0, bend * u / 12) / rate;
                    cr = std::cos(w);
                    ci = std::sin(w);
                }
                // Turns the point (re, im) by one frame's angle; im is the sine that is heard. nr
                // holds the new value back because the line for im still needs the old re.
                const double nr = re * cr - im * ci;
                im = re * ci + im * cr;
                re = nr;
                if ((i & 1023) == 0) {
                    const double m = std::sqrt(re * re + im * im);
                    re /= m;
                    im /= m;
                }
                double env = 1;
                // A half cosine from 0 to 1, level at both ends so the note starts without a
                // click; halfway it gives 0.5.
                if (i < attackFrames) env = 0.5 - 0.5 * std::cos(kTau * 0.5 * i / attackFrames);
                if (!ins.sustain || i >= static_cast<long>(hold * rate)) level *= fall;
                env *= level;
                // Stops once the partial has faded out. The attack is exempt because its curve
                // starts at 0, which would end the loop at once.
                if (env < 1e-4 && i > attackFrames) break;
                c.add(start + i, static_cast<float>(im * env * p.amp * gain * copyGain));
            }
        }
    }
    // 6 ms of noise, dulled by a low-pass and fading in a straight line; it is the same for any
    // pitch.
    if (ins.click > 0) {
        float lp = 0;
        const float a = onePole(2500, rate);
        const long n = static_cast<long>(0.006 * rate);
        for (long i = 0; i < n; ++i) {
            lp += a * (noise.next() - lp);
            c.add(start + i, lp * ins.click * gain * (1.0f - static_cast<float>(i) / n));
        }
    }
}

// Adds one burst of noise, run through two low-passes in a row and, if asked for, a high-pass.
// Without `hold` it fades from the end of the attack and stops at `seconds`; with it, the level
// stays up for `seconds` and then fades over five more decay times.
void renderNoise(Canvas& c, const Json& written, long start, double seconds, float gain, int rate,
                 Noise& noise) {
    const float lowpass = num(written, "lowpass", 8000);
    const float highpass = num(written, "highpass", 0);
    const float attack = std::max(num(written, "attack", 0.002f), 1e-4f);
    const float decay = std::max(num(written, "decay", 0.05f), 1e-3f);
    const float sweep = num(written, "sweep", 1);
    const bool hold = written.contains("hold") && written.at("hold").is_boolean() &&
                      written.at("hold").get<bool>();
    const long frames = static_cast<long>((seconds + (hold ? decay * 5 : 0)) * rate);
    float lp1 = 0, lp2 = 0, hp = 0, hpIn = 0;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double u = seconds > 0 ? std::min(1.0, t / seconds) : 1;
        // The cutoff glides by equal ratios from lowpass to lowpass * sweep: 8000 with a sweep of
        // 0.25 passes 4000 halfway and ends at 2000.
        const float a = onePole(lowpass * std::pow(sweep, u), rate);
        const float x = noise.next();
        lp1 += a * (x - lp1);
        lp2 += a * (lp1 - lp2);
        float y = lp2;
        if (highpass > 0) {
            const float h = onePole(highpass, rate);
            // hpIn follows the slow part of the signal; taking it away leaves the high part.
            hpIn += h * (y - hpIn);
            hp = y - hpIn;
            y = hp;
        }
        double env = t < attack ? t / attack : 1;
        if (hold) {
            if (t > seconds) env *= std::exp(-(t - seconds) / decay);
        } else {
            env *= std::exp(-std::max(0.0, t - attack) / decay);
        }
        c.add(start + i, static_cast<float>(y * env * gain));
    }
}

// White space separates steps and a plus joins the notes of a chord: "C4+E4 . G4" gives three
// steps, the first with two notes. The empty piece after a trailing plus is kept, and render then
// rejects it as not a note.
std::vector<std::vector<std::string>> tokens(const std::string& notes) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(notes);
    std::string t;
    while (in >> t) {
        std::vector<std::string> chord;
        size_t from = 0;
        while (true) {
            const size_t plus = t.find('+', from);
            chord.push_back(
                t.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
            if (plus == std::string::npos) break;
            from = plus + 1;
        }
        out.push_back(chord);
    }
    return out;
}

// Only the partials are required. Other keys fall back to the Instrument's own defaults, or to 0
// for click and detune, and a partial without a third number decays at 1.
Instrument readInstrument(const Json& j) {
    Instrument ins;
    if (!j.is_object()) throw Bad("expected an object");
    if (!j.contains("partials") || !j.at("partials").is_array() || j.at("partials").empty())
        throw Bad("partials: expected a list of [ratio, amplitude, decay]");
    for (const auto& p : j.at("partials")) {
        if (!p.is_array() || p.size() < 2 || p.size() > 3 || !p[0].is_number() || !p[1].is_number())
            throw Bad("partials: each is [ratio, amplitude] or [ratio, amplitude, decay]");
        Instrument::Partial part;
        part.ratio = p[0].get<float>();
        part.amp = p[1].get<float>();
        part.decay = p.size() > 2 ? p[2].get<float>() : 1.0f;
        ins.partials.push_back(part);
    }
    ins.attack = num(j, "attack", ins.attack);
    ins.decay = num(j, "decay", ins.decay);
    ins.release = num(j, "release", ins.release);
    ins.click = num(j, "click", 0);
    ins.detune = num(j, "detune", 0);
    if (j.contains("sustain")) {
        if (!j.at("sustain").is_boolean()) throw Bad("sustain: expected true or false");
        ins.sustain = j.at("sustain").get<bool>();
    }
    return ins;
}

}  // namespace

// Takes a letter, an optional # or b and an octave from 0 to 8; anything else gives 0, which
// render reports. A4 is 12 * 5 + 9 = 69, so 440 Hz. A flat may go below its octave: Cb4 is 59, the
// same as B3.
double noteFrequency(const std::string& name) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semis = base[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        semis += 1, ++i;
    else if (name[i] == 'b')
        semis -= 1, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    const int midi = 12 * (name[i] - '0' + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Returns an empty text on success. `out` is filled along the way, so after an error it holds what
// was read before it. Sounds are stored as they are and checked only when rendered.
std::string parseRecipes(const Json& j, Recipes& out) {
    std::string place = "recipes";
    try {
        if (!j.is_object()) throw Bad("expected an object");
        out.sampleRate = static_cast<int>(num(j, "sampleRate", 22050));
        if (out.sampleRate < 8000 || out.sampleRate > 96000) throw Bad("sampleRate: 8000 to 96000");
        if (!j.contains("instruments") || !j.at("instruments").is_object())
            throw Bad("instruments: expected an object");
        for (auto it = j.at("instruments").begin(); it != j.at("instruments").end(); ++it) {
            place = "instruments." + it.key();
            out.instruments[it.key()] = readInstrument(it.value());
        }
        place = "sounds";
        if (!j.contains("sounds") || !j.at("sounds").is_object()) throw Bad("expected an object");
        for (auto it = j.at("sounds").begin(); it != j.at("sounds").end(); ++it)
            out.sounds[it.key()] = it.value();
    } catch (const Bad& e) {
        return place + ": " + e.what();
    }
    return "";
}

// Mixes all parts into one canvas, scales it and only then moves it to `out`, so a returned error
// leaves `out` as it was. `place` is updated before each part so that the message names it.
std::string render(const Recipes& r, const std::string& name, std::vector<float>& out) {
    auto found = r.sounds.find(name);
    if (found == r.sounds.end()) return "no recipe " + name;
    const Json& s = found->second;
    std::string place = "sounds." + name;
    try {
        if (!s.is_object()) throw Bad("expected an object");
        const float tempo = num(s, "tempo", 60);
        const float beats = num(s, "beats", 0);
        if (tempo <= 0 || beats <= 0 || beats > 256)
            throw Bad("needs beats (up to 256) and a tempo");
        // Seconds per beat; a tempo of 120 gives 0.5.
        const double beat = 60.0 / tempo;
        const int rate = r.sampleRate;
        Canvas c;
        c.loop = s.contains("loop") && s.at("loop").is_boolean() && s.at("loop").get<bool>();
        // The beats alone fix the length: a tail that runs past it is cut, or carries on at the
        // start of a loop.
        c.data.assign(static_cast<size_t>(beats * beat * rate), 0.0f);
        // One generator serves all parts in turn, so adding or moving a part also changes the
        // noise of those after it.
        Noise noise;
        if (!s.contains("parts") || !s.at("parts").is_array()) throw Bad("parts: expected a list");
        const Json& parts = s.at("parts");
        for (size_t pi = 0; pi < parts.size(); ++pi) {
            place = "sounds." + name + ".parts[" + std::to_string(pi) + "]";
            const Json& p = parts[pi];
            if (!p.is_object()) throw Bad("expected an object");
            const double at = num(p, "at", 0);
            const double step = num(p, "step", 1);
            const double length = num(p, "length", 1);
            const float gain = num(p, "gain", 1);
            if (p.contains("noise")) {
                const int count = static_cast<int>(num(p, "count", 1));
                for (int k = 0; k < count; ++k) {
                    // Repeated hits vary at random between 0.75 and 1 times the gain; a single hit
                    // keeps it in full.
                    const float g =
                        gain * (1.0f - 0.25f * (noise.next() * 0.5f + 0.5f) * (count > 1));
                    renderNoise(c, p.at("noise"), static_cast<long>((at + k * step) * beat * rate),
                                length * beat, g, rate, noise);
                }
                continue;
            }
            if (!p.contains("instrument") || !p.at("instrument").is_string())
                throw Bad("a part has an instrument or noise");
            auto ins = r.instruments.find(p.at("instrument").get<std::string>());
            if (ins == r.instruments.end())
                throw Bad("no instrument " + p.at("instrument").get<std::string>());
            if (!p.contains("notes") || !p.at("notes").is_string())
                throw Bad("notes: expected a text");
            const float bend = num(p, "bend", 0);
            const auto steps = tokens(p.at("notes").get<std::string>());
            // All notes of a chord share a start. With at 0, step 0.5 and tempo 120, step 3 starts
            // at 1.5 beats, or 0.75 seconds.
            for (size_t k = 0; k < steps.size(); ++k)
                for (const std::string& n : steps[k]) {
                    // A dot is a rest: its step still takes up time.
                    if (n == ".") continue;
                    const double f = noteFrequency(n);
                    if (f <= 0) throw Bad("not a note: " + n);
                    renderTone(c, ins->second, f, static_cast<long>((at + k * step) * beat * rate),
                               length * beat, gain, bend, rate, noise);
                }
        }
        place = "sounds." + name;
        float peak = 0;
        for (float v : c.data)
            peak = std::max(peak, std::fabs(v));
        // The loudest sample ends up at this level, so the gains of the parts matter only against
        // each other. Silence is left alone, as there is no peak to divide by.
        const float level = num(s, "level", 0.5f);
        if (peak > 0)
            for (float& v : c.data)
                v *= level / peak;
        // A loop gets no fade, which would leave a dip each time it comes round.
        if (!c.loop) {
            // A short fade at the end: no click where a tail was cut.
            const size_t n = std::min<size_t>(c.data.size(), static_cast<size_t>(0.005 * rate));
            for (size_t i = 0; i < n; ++i)
                c.data[c.data.size() - 1 - i] *= static_cast<float>(i) / n;
        }
        out = std::move(c.data);
    } catch (const Bad& e) {
        return place + ": " + e.what();
    }
    return "";
}

}  // namespace sl::soundgen
