// Settings store on a JSON file, replaced atomically.
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace sl {

Settings::Settings(Log& log, std::string folder) : log_(log), folder_(std::move(folder)) {
    if (!folder_.empty()) path_ = files::join(folder_, "settings.json");
}

void Settings::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    if (path_.empty() || !files::exists(path_)) return;
    std::string text;
    bool ok = files::readFile(path_, text);
    nlohmann::json j;
    if (ok) {
        j = nlohmann::json::parse(text, nullptr, false);
        ok = j.is_object();
    }
    std::map<std::string, Value> values;
    if (ok) {
        for (auto it = j.begin(); it != j.end() && ok; ++it) {
            const auto& v = it.value();
            if (!v.is_object() || v.size() != 1) {
                ok = false;
                break;
            }
            const auto entry = v.begin();
            const std::string type = entry.key();
            const auto& value = entry.value();
            if (type == "int" && value.is_number_integer())
                values[it.key()] = value.get<int>();
            else if (type == "float" && value.is_number())
                values[it.key()] = value.get<float>();
            else if (type == "string" && value.is_string())
                values[it.key()] = value.get<std::string>();
            else
                ok = false;
        }
    }
    if (!ok) {
        const std::string aside = files::moveAside(path_);
        log_.write("Settings file " + path_ + " could not be read; kept as " +
                   (aside.empty() ? std::string("(rename failed)") : aside) +
                   ", starting from defaults");
        return;
    }
    values_ = std::move(values);
}

void Settings::save() {
    if (path_.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            j[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v))
            j[key] = {{"float", *f}};
        else
            j[key] = {{"string", std::get<std::string>(v)}};
    }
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
    if (values_.erase(key)) save();
}

void Settings::deleteAll() {
    ensureLoaded();
    values_.clear();
    save();
}

}  // namespace sl
