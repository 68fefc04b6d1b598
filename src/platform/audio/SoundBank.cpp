// Sound bank reading and validation.
#include "platform/audio/SoundBank.h"

#include <stdexcept>

namespace sl {

namespace {

using Json = nlohmann::json;

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The place being read, for messages such as events["event:/X"].layers[0].sound.
class Place {
public:
    std::string text() const { return text_.empty() ? "bank" : text_; }
    [[noreturn]] void fail(const std::string& why) const { throw Fault(text() + ": " + why); }
    void key(const std::string& k, bool quoted) {
        stack_.push_back(text_.size());
        text_ += quoted ? "[\"" + k + "\"]" : (text_.empty() ? k : "." + k);
    }
    void index(size_t i) {
        stack_.push_back(text_.size());
        text_ += "[" + std::to_string(i) + "]";
    }
    void pop() {
        text_.resize(stack_.back());
        stack_.pop_back();
    }

private:
    std::string text_;
    std::vector<size_t> stack_;
};

struct At {
    At(Place& p, const std::string& k, bool quoted = false) : p_(p) { p_.key(k, quoted); }
    At(Place& p, size_t i) : p_(p) { p_.index(i); }
    ~At() { p_.pop(); }
    At(const At&) = delete;
    Place& p_;
};

void onlyKeys(const Json& j, Place& p, std::initializer_list<const char*> keys) {
    if (!j.is_object()) p.fail("expected an object, got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : keys)
            ok = ok || it.key() == k;
        if (!ok) {
            std::string list;
            for (const char* k : keys)
                list += std::string(list.empty() ? "" : ", ") + k;
            p.fail("unknown key \"" + it.key() + "\" (known: " + list + ")");
        }
    }
}

float number(const Json& j, const char* key, float fallback, Place& p, float min, float max) {
    if (!j.contains(key)) return fallback;
    At at(p, key);
    const Json& v = j.at(key);
    if (!v.is_number()) p.fail("expected a number, got " + v.dump());
    const float f = v.get<float>();
    if (!(f >= min && f <= max))
        p.fail("expected a number from " + std::to_string(min) + " to " + std::to_string(max));
    return f;
}

bool flag(const Json& j, const char* key, bool fallback, Place& p) {
    if (!j.contains(key)) return fallback;
    At at(p, key);
    if (!j.at(key).is_boolean()) p.fail("expected true or false, got " + j.at(key).dump());
    return j.at(key).get<bool>();
}

std::string soundName(const Json& v, Place& p) {
    if (!v.is_string() || v.get<std::string>().empty())
        p.fail("expected a sound name, got " + v.dump());
    return v.get<std::string>();
}

std::vector<std::string> soundList(const Json& v, Place& p) {
    if (!v.is_array() || v.empty()) p.fail("expected a non-empty list of sound names");
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) {
        At at(p, i);
        out.push_back(soundName(v[i], p));
    }
    return out;
}

SoundBank::Param readParam(const std::string& name, const Json& j, Place& p) {
    onlyKeys(j, p, {"effect", "default", "semitones", "fade", "sounds"});
    SoundBank::Param out;
    out.name = name;
    if (!j.contains("effect")) p.fail("missing \"effect\" (select, pitch, stinger, ending, end)");
    {
        At at(p, "effect");
        const Json& e = j.at("effect");
        const std::string s = e.is_string() ? e.get<std::string>() : "";
        if (s == "select")
            out.effect = SoundBank::Effect::Select;
        else if (s == "pitch")
            out.effect = SoundBank::Effect::Pitch;
        else if (s == "stinger")
            out.effect = SoundBank::Effect::Stinger;
        else if (s == "ending")
            out.effect = SoundBank::Effect::Ending;
        else if (s == "end")
            out.effect = SoundBank::Effect::End;
        else
            p.fail("unknown effect " + e.dump() + " (select, pitch, stinger, ending, end)");
    }
    out.defaultValue = number(j, "default", 0, p, -1e6f, 1e6f);
    out.semitones = number(j, "semitones", 0, p, -48, 48);
    out.fade = number(j, "fade", 0.3f, p, 0, 30);
    const bool wantsSounds = out.effect == SoundBank::Effect::Stinger ||
                             out.effect == SoundBank::Effect::Ending ||
                             out.effect == SoundBank::Effect::End;
    if (wantsSounds) {
        if (!j.contains("sounds")) p.fail("missing \"sounds\" for this effect");
        At at(p, "sounds");
        out.sounds = soundList(j.at("sounds"), p);
    } else if (j.contains("sounds")) {
        At at(p, "sounds");
        p.fail("only stinger, ending and end parameters have sounds");
    }
    if (out.effect == SoundBank::Effect::Pitch && !j.contains("semitones"))
        p.fail("a pitch parameter needs \"semitones\" (per unit of the parameter)");
    return out;
}

SoundBank::Layer readLayer(const Json& j, const SoundBank::Event& e, Place& p) {
    onlyKeys(j, p, {"sound", "choose", "loop", "volume", "fade", "when"});
    SoundBank::Layer out;
    if (j.contains("sound") == j.contains("choose"))
        p.fail("a layer has either \"sound\" or \"choose\"");
    if (j.contains("sound")) {
        At at(p, "sound");
        out.sounds.push_back(soundName(j.at("sound"), p));
    } else {
        At at(p, "choose");
        out.sounds = soundList(j.at("choose"), p);
    }
    out.loop = flag(j, "loop", false, p);
    out.volume = number(j, "volume", 1, p, 0, 4);
    out.fade = number(j, "fade", 0.1f, p, 0, 30);
    if (j.contains("when")) {
        At at(p, "when");
        const Json& w = j.at("when");
        if (!w.is_object()) p.fail("expected an object of parameter values");
        for (auto it = w.begin(); it != w.end(); ++it) {
            At key(p, it.key());
            const SoundBank::Param* param = e.param(it.key());
            if (!param) p.fail("the event has no parameter " + it.key());
            if (param->effect != SoundBank::Effect::Select)
                p.fail("layers can only depend on select parameters");
            if (!it.value().is_number_integer()) p.fail("expected a whole number");
            out.when.push_back({it.key(), it.value().get<int>()});
        }
    }
    return out;
}

SoundBank::Event readEvent(const std::string& path, const Json& j, const SoundBank& bank,
                           Place& p) {
    onlyKeys(j, p,
             {"bus", "volume", "positional", "minDistance", "maxDistance", "fadeOut", "parameters",
              "layers"});
    SoundBank::Event e;
    e.path = path;
    if (!j.contains("bus")) p.fail("missing \"bus\"");
    {
        At at(p, "bus");
        const Json& b = j.at("bus");
        e.bus = b.is_string() ? bank.busIndex(b.get<std::string>()) : -1;
        if (e.bus < 0) p.fail("no bus " + b.dump() + " in the bank");
    }
    e.volume = number(j, "volume", 1, p, 0, 4);
    e.positional = flag(j, "positional", false, p);
    e.minDistance = number(j, "minDistance", 12, p, 0, 1e4f);
    e.maxDistance = number(j, "maxDistance", 40, p, 0, 1e4f);
    if (e.maxDistance <= e.minDistance) {
        At at(p, "maxDistance");
        p.fail("must be greater than minDistance");
    }
    e.fadeOut = number(j, "fadeOut", 0.3f, p, 0, 30);
    if (j.contains("parameters")) {
        At at(p, "parameters");
        const Json& ps = j.at("parameters");
        if (!ps.is_object()) p.fail("expected an object of parameters");
        for (auto it = ps.begin(); it != ps.end(); ++it) {
            At key(p, it.key(), true);
            e.params.push_back(readParam(it.key(), it.value(), p));
        }
    }
    if (!j.contains("layers")) p.fail("missing \"layers\"");
    At at(p, "layers");
    const Json& ls = j.at("layers");
    if (!ls.is_array()) p.fail("expected a list of layers");
    for (size_t i = 0; i < ls.size(); ++i) {
        At li(p, i);
        e.layers.push_back(readLayer(ls[i], e, p));
    }
    return e;
}

}  // namespace

const SoundBank::Param* SoundBank::Event::param(const std::string& name) const {
    for (const auto& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

int SoundBank::busIndex(const std::string& path) const {
    for (size_t i = 0; i < buses.size(); ++i)
        if (buses[i].path == path) return static_cast<int>(i);
    return -1;
}

const SoundBank::Event* SoundBank::event(const std::string& path) const {
    auto it = events.find(path);
    return it == events.end() ? nullptr : &it->second;
}

std::set<std::string> SoundBank::soundNames() const {
    std::set<std::string> out;
    for (const auto& [path, e] : events) {
        for (const auto& l : e.layers)
            out.insert(l.sounds.begin(), l.sounds.end());
        for (const auto& p : e.params)
            out.insert(p.sounds.begin(), p.sounds.end());
    }
    return out;
}

std::string SoundBank::parse(const Json& j, SoundBank& out) {
    SoundBank bank;
    Place p;
    try {
        onlyKeys(j, p, {"buses", "events"});
        if (!j.contains("buses")) p.fail("missing \"buses\"");
        {
            At at(p, "buses");
            const Json& bs = j.at("buses");
            if (!bs.is_object()) p.fail("expected an object of bus paths");
            for (auto it = bs.begin(); it != bs.end(); ++it) {
                At key(p, it.key(), true);
                if (it.key().rfind("bus:/", 0) != 0) p.fail("a bus path begins with \"bus:/\"");
                onlyKeys(it.value(), p, {"volume"});
                bank.buses.push_back({it.key(), -1, number(it.value(), "volume", 1, p, 0, 4)});
            }
            // Parents from the paths: "bus:/Master/SFX" feeds "bus:/Master".
            for (auto& b : bank.buses) {
                const size_t slash = b.path.rfind('/');
                if (slash <= 4) continue;
                const std::string parent = b.path.substr(0, slash);
                b.parent = bank.busIndex(parent);
                if (b.parent < 0) {
                    At key(p, b.path, true);
                    p.fail("its parent bus " + parent + " is not in the bank");
                }
            }
            if (bank.busIndex("bus:/Master") < 0) p.fail("the bank needs \"bus:/Master\"");
        }
        // "like" entries take another event's definition under their own path.
        if (j.contains("events")) {
            At at(p, "events");
            const Json& es = j.at("events");
            if (!es.is_object()) p.fail("expected an object of event paths");
            for (auto it = es.begin(); it != es.end(); ++it) {
                At key(p, it.key(), true);
                if (it.key().rfind("event:/", 0) != 0)
                    p.fail("an event path begins with \"event:/\"");
                if (it.value().is_object() && it.value().contains("like")) continue;
                bank.events[it.key()] = readEvent(it.key(), it.value(), bank, p);
            }
            for (auto it = es.begin(); it != es.end(); ++it) {
                if (!it.value().is_object() || !it.value().contains("like")) continue;
                At key(p, it.key(), true);
                onlyKeys(it.value(), p, {"like"});
                At like(p, "like");
                const Json& l = it.value().at("like");
                const Event* other = l.is_string() ? bank.event(l.get<std::string>()) : nullptr;
                if (other && es.at(l.get<std::string>()).contains("like")) other = nullptr;
                if (!other)
                    p.fail("no event " + l.dump() + " to copy (a copy of a copy is not one)");
                Event copy = *other;
                copy.path = it.key();
                bank.events[it.key()] = std::move(copy);
            }
        }
    } catch (const Fault& f) {
        return f.what();
    } catch (const nlohmann::json::exception& f) {
        return p.text() + ": " + f.what();
    }
    out = std::move(bank);
    return "";
}

}  // namespace sl
