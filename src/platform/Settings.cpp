// Settings store on a JSON file, replaced atomically.
#include "platform/Settings.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"

namespace sl {

// Keeps typed values in a map that is filled from a JSON file on first use and written back as a
// whole after a change. The getters, setters and the other key methods call ensureLoaded() first,
// which reads the file at most once. Setters then change values_ and call save(), which hands the
// text to the writer or writes the file itself. An empty folder leaves path_ empty, and both
// loading and saving then do nothing, so the values live in memory.
Settings::Settings(Log& log, std::string folder) : log_(log), folder_(std::move(folder)) {
    if (!folder_.empty()) path_ = files::join(folder_, "settings.json");
}

bool Settings::read(const std::string& text, const std::string& file, Values& out,
                    ReadError& error) {
    JsonReader r(file);
    Json j;
    // Entries are gathered here and moved to out only at the end, so a fault in the last entry
    // leaves the caller's values as they were.
    Values values;
    // Each entry is {"int": n}, {"float": x} or {"string": s}. Reals beyond a float's range
    // are kept at its largest value, so that no reader of the store meets an infinity.
    const auto entry = [&](const std::string& key, const Json& v) {
        const JsonObject typed(r, v, {"int", "float", "string"});
        if (!typed) return false;
        // The single key names the type, so {"int": 1, "float": 2} is refused as ambiguous, and so
        // is an empty object.
        if (v.size() != 1) return r.fail("expected one of int, float or string");
        int i = 0;
        double d = 0;
        std::string s;
        if (typed.has("int")) {
            if (!typed.optional("int", i)) return false;
            values[key] = i;
        } else if (typed.has("float")) {
            if (!typed.optional("float", d)) return false;
            // The clamp works on the double, before the cast: 1e39 would not fit a float and is
            // stored as the largest one.
            values[key] =
                static_cast<float>(std::clamp(d, -JsonReader::kFloatMax, JsonReader::kFloatMax));
        } else {
            if (!typed.optional("string", s)) return false;
            values[key] = s;
        }
        return true;
    };
    if (parseJson(text, j, r))
        if (const JsonObject top(r, j); top)
            for (auto it = j.begin(); it != j.end(); ++it) {
                PathScope at(r, PathScope::Entry{it.key()});
                if (!entry(it.key(), it.value())) break;
            }
    if (!r.ok()) return r.report(error);
    out = std::move(values);
    return true;
}

void Settings::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or faulty file also counts as loaded and is not tried again
    // on the next call.
    loaded_ = true;
    if (path_.empty() || !files::exists(path_)) return;
    std::string text, why;
    ReadError fault;
    if (!files::readFile(path_, text, &why))
        fault.reason = why.empty() ? "cannot be read" : "cannot be read (" + why + ")";
    else if (read(text, "", values_, fault))
        return;
    // Reached both when the bytes could not be read and when their content was refused. Moving the
    // file away keeps it from being replaced by the next save().
    const std::string aside = files::moveAside(path_);
    log_.write("Settings file " + path_ + " could not be read (" + fault.message() + "); kept as " +
               (aside.empty() ? std::string("(rename failed)") : aside) +
               ", starting from defaults");
}

void Settings::save() {
    if (path_.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        // The type is written along with the value, so a float 2 comes back as a float: "volume":
        // {"float": 2.0}.
        if (auto* i = std::get_if<int>(&v))
            j[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v))
            j[key] = {{"float", *f}};
        else
            j[key] = {{"string", std::get<std::string>(v)}};
    }
    // With a writer set, creating the folder and logging a failed write are not done here.
    if (writer_) {
        writer_(path_, j.dump(2) + "\n");
        return;
    }
    files::makeDirectories(folder_);
    std::string error;
    if (!files::writeAtomically(path_, j.dump(2) + "\n", &error))
        log_.write("Settings not saved: " + error);
}

int Settings::getInt(const std::string& key, int fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key stored with another type counts as absent: after setFloat("a", 1), getInt("a", 5)
    // returns 5. Nothing is converted.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Settings::getFloat(const std::string& key, float fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Settings::setInt(const std::string& key, int v) {
    // Loading has to come first, since save() writes the whole map and would otherwise drop the
    // keys still in the file.
    ensureLoaded();
    values_[key] = v;
    save();
}
void Settings::setFloat(const std::string& key, float v) {
    ensureLoaded();
    values_[key] = v;
    save();
}
void Settings::setString(const std::string& key, const std::string& v) {
    ensureLoaded();
    values_[key] = v;
    save();
}

bool Settings::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

void Settings::deleteKey(const std::string& key) {
    ensureLoaded();
    // Deleting an unknown key changes nothing and so causes no write.
    if (values_.erase(key)) save();
}

void Settings::deleteAll() {
    // Marks the store as loaded, so no later call reads old values back into the cleared map.
    ensureLoaded();
    values_.clear();
    save();
}

}  // namespace sl
