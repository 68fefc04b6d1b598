// Reading language tables. The one place that parses them, so that the shared JSON reader can
// take over here alone.
#include "ui/LanguageTable.h"

#include <set>

#include "platform/Content.h"
#include "platform/World.h"

namespace sl {

namespace {
// Line of the n-th place (from 1) where `key` is written as a key.
int lineOfKey(const std::string& text, const std::string& key, int n) {
    const std::string quoted = Json(key).dump();
    size_t at = 0;
    for (int seen = 0;; ++at) {
        at = text.find(quoted, at);
        if (at == std::string::npos) return 0;
        size_t after = at + quoted.size();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t' ||
                                       text[after] == '\n' || text[after] == '\r'))
            ++after;
        if (after < text.size() && text[after] == ':' && ++seen == n) break;
    }
    int line = 1;
    for (size_t i = 0; i < at; ++i)
        line += text[i] == '\n' ? 1 : 0;
    return line;
}

void addItem(std::vector<LanguageItem>& out, std::set<std::string>& keys, std::string key,
             std::string value) {
    keys.insert(key);
    out.push_back({std::move(key), std::move(value)});
}
}  // namespace

bool readLanguageTable(const std::string& text, std::vector<LanguageItem>& out,
                       std::string& error) {
    // Duplicate keys are seen by the parser only: the parsed object keeps one of them.
    std::vector<std::set<std::string>> open;
    std::map<std::string, int> counts;
    std::string twice;
    const auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
        if (event == Json::parse_event_t::key && !open.empty() && twice.empty()) {
            const std::string key = parsed.get<std::string>();
            if (open.size() == 1) ++counts[key];
            if (!open.back().insert(key).second) twice = key;
        }
        return true;
    };
    const Json j = Json::parse(text, watch, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!twice.empty()) {
        error = "line " + std::to_string(lineOfKey(text, twice, counts[twice])) + ": key " +
                Json(twice).dump() + " is entered twice";
        return false;
    }
    if (!j.is_object()) {
        error = "expected an object of key to text";
        return false;
    }
    std::vector<LanguageItem> items;
    std::set<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) {
            error = "line " + std::to_string(lineOfKey(text, it.key(), 1)) + ": key " +
                    Json(it.key()).dump() + ": expected a text";
            return false;
        }
        addItem(items, keys, it.key(), it.value().get<std::string>());
    }
    out = std::move(items);
    return true;
}

bool FieldCodec<std::vector<LanguageItem>>::load(std::vector<LanguageItem>& v, const Json& j,
                                                 LoadContext& ctx) {
    if (j.is_string()) {
        const std::string file = j.get<std::string>();
        if (!isContentPath(file))
            return ctx.fail("expected a table file inside the content folder, got " + excerpt(j));
        World* world = ctx.world();
        if (!world) return ctx.fail("a table file needs a world to be read in");
        std::string text, error;
        ReadError fault;
        if (!world->content().readText(file, text, fault)) return ctx.fail(fault.message());
        if (!readLanguageTable(text, v, error)) return ctx.fail(file + ": " + error);
        return true;
    }
    if (!j.is_array())
        return ctx.fail("expected a table file or a list of items, got " + excerpt(j));
    std::vector<LanguageItem> items;
    std::set<std::string> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope s(ctx, i);
        const JsonObject e(ctx, j[i], {"key", "value"});
        std::string key, value;
        if (!e || !e.required("key", key) || !e.required("value", value)) return false;
        if (keys.count(key)) return ctx.fail("key " + excerpt(Json(key)) + " is entered twice");
        addItem(items, keys, key, value);
    }
    v = std::move(items);
    return true;
}

}  // namespace sl
