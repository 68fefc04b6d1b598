// Analytics sink: one JSON line per event appended to a file in the data folder (plain stdio
// appends), and the same event on the world's event stream.
#include "platform/Analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/Files.h"

namespace sl {

Analytics::Analytics(World& world) : world_(world) {
    if (!world.paths().data.empty()) path_ = files::join(world.paths().data, fileName);
}

void Analytics::customEvent(const std::string& name, const AnalyticsValues& values) {
    // The ordered type keeps the keys as the caller listed them, where plain json would sort them;
    // a repeated key overwrites the earlier value in its first place.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        switch (value.kind()) {
            case AnalyticsValue::Kind::Int:
                object[key] = value.asInt();
                break;
            case AnalyticsValue::Kind::Bool:
                object[key] = value.asBool();
                break;
            case AnalyticsValue::Kind::Real:
                object[key] = value.asReal();
                break;
        }
    }
    // Emitted before any file work, so listeners get the event even when there is no data folder
    // or the append fails.
    world_.events().emit("analytics", {{"name", name}, {"values", object}});
    if (path_.empty()) return;

    nlohmann::ordered_json line;
    line["time"] = world_.wallClockSeconds();
    line["name"] = name;
    line["values"] = object;
    const std::string text = line.dump() + "\n";
    bool ok = files::makeDirectories(world_.paths().data);
    if (ok) {
        FILE* f = std::fopen(path_.c_str(), "ab");
        ok = f != nullptr;
        if (f) {
            ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
            // fclose flushes buffered bytes, so it can fail after a full fwrite; it stands before
            // `&& ok` so that the file is closed after a short write too.
            ok = std::fclose(f) == 0 && ok;
        }
    }
    // The flag silences later messages only: every further event still tries to append.
    if (!ok && !reportedFailure_) {
        reportedFailure_ = true;
        world_.log().write("Analytics: cannot append to " + path_);
    }
}

}  // namespace sl
