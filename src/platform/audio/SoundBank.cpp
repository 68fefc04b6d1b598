// Sound bank reading and validation.
#include "platform/audio/SoundBank.h"

namespace sl {

namespace {

// The bank's JSON is checked and turned into a SoundBank in one go. SoundBank::read takes the
// buses first and the events after them, because an event looks up its bus by path while it is
// read. The helpers share one JsonReader: the first one to find a problem reports it there and
// returns false, which ends the whole read, while PathScope objects keep track of the place in the
// file. The lookups at the end answer by path or name and give null or -1 when there is no match.
bool soundName(const Json& v, JsonReader& r, std::string& out) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        return r.fail("expected a sound name, got " + excerpt(v));
    out = v.get<std::string>();
    return true;
}

bool soundList(const Json& v, JsonReader& r, std::vector<std::string>& out) {
    if (!v.is_array() || v.empty()) return r.fail("expected a non-empty list of sound names");
    for (size_t i = 0; i < v.size(); ++i) {
        PathScope at(r, i);
        // The slot is added before its name is checked, so a bad name leaves an empty entry
        // behind; that does no harm, as the failure drops the whole bank.
        out.emplace_back();
        if (!soundName(v[i], r, out.back())) return false;
    }
    return true;
}

// The effect decides which other keys are needed: stinger, ending and end require "sounds", pitch
// requires "semitones", and "sounds" is refused for select and pitch. The parameter joins the
// event only after all these checks.
bool readParam(const std::string& name, const Json& j, JsonReader& r, SoundBank::Event& e) {
    const JsonObject o(r, j, {"effect", "default", "semitones", "fade", "sounds"});
    if (!o) return false;
    SoundBank::Param out;
    out.name = name;
    if (!o.has("effect")) return r.fail("missing \"effect\" (select, pitch, stinger, ending, end)");
    {
        using Effect = SoundBank::Effect;
        PathScope at(r, "effect");
        if (!r.readName(*o.find("effect"),
                        {{"select", Effect::Select},
                         {"pitch", Effect::Pitch},
                         {"stinger", Effect::Stinger},
                         {"ending", Effect::Ending},
                         {"end", Effect::End}},
                        out.effect, "effect"))
            return false;
    }
    if (!o.optional("default", out.defaultValue, -1e6f, 1e6f) ||
        !o.optional("semitones", out.semitones, -48, 48) || !o.optional("fade", out.fade, 0, 30))
        return false;
    const bool wantsSounds = out.effect == SoundBank::Effect::Stinger ||
                             out.effect == SoundBank::Effect::Ending ||
                             out.effect == SoundBank::Effect::End;
    if (wantsSounds) {
        if (!o.has("sounds")) return r.fail("missing \"sounds\" for this effect");
        PathScope at(r, "sounds");
        if (!soundList(*o.find("sounds"), r, out.sounds)) return false;
    } else if (o.has("sounds")) {
        PathScope at(r, "sounds");
        return r.fail("only stinger, ending and end parameters have sounds");
    }
    if (out.effect == SoundBank::Effect::Pitch && !o.has("semitones"))
        return r.fail("a pitch parameter needs \"semitones\" (per unit of the parameter)");
    e.params.push_back(std::move(out));
    return true;
}

bool readLayer(const Json& j, JsonReader& r, SoundBank::Event& e) {
    const JsonObject o(r, j, {"sound", "choose", "loop", "volume", "fade", "when"});
    if (!o) return false;
    SoundBank::Layer out;
    // The two are equal when both keys are given or neither is, and both cases are errors.
    if (o.has("sound") == o.has("choose"))
        return r.fail("a layer has either \"sound\" or \"choose\"");
    if (o.has("sound")) {
        PathScope at(r, "sound");
        // A single "sound" is stored as a list of one, so a layer has the same form whether it
        // names one sound or several to choose from.
        out.sounds.emplace_back();
        if (!soundName(*o.find("sound"), r, out.sounds.back())) return false;
    } else {
        PathScope at(r, "choose");
        if (!soundList(*o.find("choose"), r, out.sounds)) return false;
    }
    if (!o.optional("loop", out.loop) || !o.optional("volume", out.volume, 0, 4) ||
        !o.optional("fade", out.fade, 0, 30))
        return false;
    if (const Json* w = o.find("when")) {
        PathScope at(r, "when");
        if (!w->is_object()) return r.fail("expected an object of parameter values");
        for (auto it = w->begin(); it != w->end(); ++it) {
            PathScope key(r, it.key());
            // This finds only parameters already read into the event, which is why readEvent takes
            // "parameters" before "layers".
            const SoundBank::Param* param = e.param(it.key());
            if (!param) return r.fail("the event has no parameter " + it.key());
            if (param->effect != SoundBank::Effect::Select)
                return r.fail("layers can only depend on select parameters");
            // The condition is read as an int although the parameter's default is a float: layers
            // are tied to whole values of a select parameter.
            int value = 0;
            if (!r.read(it.value(), value)) return false;
            out.when.push_back({it.key(), value});
        }
    }
    e.layers.push_back(std::move(out));
    return true;
}

bool readEvent(const std::string& path, const Json& j, const SoundBank& bank, JsonReader& r,
               SoundBank::Event& e) {
    const JsonObject o(r, j,
                       {"bus", "volume", "positional", "minDistance", "maxDistance", "fadeOut",
                        "parameters", "layers"});
    if (!o) return false;
    e.path = path;
    if (!o.has("bus")) return o.missing("bus");
    {
        PathScope at(r, "bus");
        const Json& b = *o.find("bus");
        // Something other than a string becomes -1 too, so it fails with the same message as an
        // unknown bus.
        e.bus = b.is_string() ? bank.busIndex(b.get<std::string>()) : -1;
        if (e.bus < 0) return r.fail("no bus " + excerpt(b) + " in the bank");
    }
    if (!o.optional("volume", e.volume, 0, 4) || !o.optional("positional", e.positional) ||
        !o.optional("minDistance", e.minDistance, 0, 1e4f) ||
        !o.optional("maxDistance", e.maxDistance, 0, 1e4f))
        return false;
    // Checked after both are read, so a file that gives only one of them is held against the
    // other's default. Equal values are refused as well, which keeps the span between the two
    // above zero.
    if (e.maxDistance <= e.minDistance) {
        PathScope at(r, "maxDistance");
        return r.fail("must be greater than minDistance");
    }
    // The && chain runs left to right and stops at the first failure. With the layers first, each
    // "when" condition would fail for want of its parameter.
    return o.optional("fadeOut", e.fadeOut, 0, 30) &&
           o.entries("parameters", [&](const std::string& name,
                                       const Json& p) { return readParam(name, p, r, e); }) &&
           o.each(
               "layers", [&](const Json& l) { return readLayer(l, r, e); }, Need::Required);
}

// Works in two passes: the first collects the buses with parent -1, the second links them by path.
// A bus may therefore be listed before its parent.
bool readBuses(const JsonObject& top, JsonReader& r, SoundBank& bank) {
    if (!top.has("buses")) return top.missing("buses");
    const bool ok = top.entries("buses", [&](const std::string& path, const Json& b) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (path.rfind("bus:/", 0) != 0) return r.fail("a bus path begins with \"bus:/\"");
        const JsonObject o(r, b, {"volume"});
        float v = 1;
        if (!o || !o.optional("volume", v, 0, 4)) return false;
        bank.buses.push_back({path, -1, v});
        return true;
    });
    if (!ok) return false;
    // Parents from the paths: "bus:/Master/SFX" feeds "bus:/Master".
    PathScope at(r, "buses");
    for (auto& b : bank.buses) {
        const size_t slash = b.path.rfind('/');
        // The slash of "bus:/" is at index 4, so "bus:/Master" has no further slash and stays a
        // root. In "bus:/Master/SFX" the last slash is at 11, and the part before it names the
        // parent. A parent's path is shorter than its child's, so the links can't form a circle.
        if (slash <= 4) continue;
        const std::string parent = b.path.substr(0, slash);
        b.parent = bank.busIndex(parent);
        if (b.parent < 0) {
            PathScope key(r, PathScope::Entry{b.path});
            return r.fail("its parent bus " + parent + " is not in the bank");
        }
    }
    return bank.busIndex("bus:/Master") >= 0 || r.fail("the bank needs \"bus:/Master\"");
}

// "like" entries take another event's definition under their own path.
bool readEvents(const JsonObject& top, JsonReader& r, SoundBank& bank) {
    const auto isCopy = [](const Json& e) { return e.is_object() && e.contains("like"); };
    // The first pass reads the full definitions and skips the copies; the second fills those in,
    // so a copy may name an event that stands later in the file.
    const bool ok = top.entries("events", [&](const std::string& path, const Json& e) {
        if (path.rfind("event:/", 0) != 0) return r.fail("an event path begins with \"event:/\"");
        return isCopy(e) || readEvent(path, e, bank, r, bank.events[path]);
    });
    return ok && top.entries("events", [&](const std::string& path, const Json& e) {
        if (!isCopy(e)) return true;
        const JsonObject o(r, e, {"like"});
        if (!o) return false;
        PathScope like(r, "like");
        const Json& l = *o.find("like");
        const SoundBank::Event* other = l.is_string() ? bank.event(l.get<std::string>()) : nullptr;
        // Copies made earlier in this pass are already in the bank, so the JSON is asked whether
        // the source is itself a copy. Without this, a copy of a copy would pass or fail depending
        // on the order of the entries. The event was found in the bank, so its key exists under
        // "events".
        if (other && isCopy(*top.find("events")->find(l.get<std::string>()))) other = nullptr;
        if (!other)
            return r.fail("no event " + excerpt(l) + " to copy (a copy of a copy is not one)");
        SoundBank::Event copy = *other;
        // The copied definition still carries the source's path and needs its own.
        copy.path = path;
        bank.events[path] = std::move(copy);
        return true;
    });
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

// The pointer leads into this bank's own events, so it must not outlive the bank.
const SoundBank::Event* SoundBank::event(const std::string& path) const {
    auto it = events.find(path);
    return it == events.end() ? nullptr : &it->second;
}

// Gathers the sounds of layers and of parameters alike; the set keeps a name used by several
// events once.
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

bool SoundBank::read(const Json& j, const std::string& file, SoundBank& out, ReadError& error) {
    SoundBank bank;
    JsonReader r(file);
    const JsonObject top(r, j, {"buses", "events"});
    if (!top || !readBuses(top, r, bank) || !readEvents(top, r, bank)) return r.report(error);
    // The result is moved over only now, so after a failed read the caller's bank is as it was.
    out = std::move(bank);
    return true;
}

}  // namespace sl
