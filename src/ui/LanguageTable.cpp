// Reading language tables, through the shared JSON reader with keys that must be unique.
#include "ui/LanguageTable.h"

#include <set>

#include "platform/Content.h"
#include "platform/World.h"

namespace sl {

namespace {
void addItem(std::vector<LanguageItem>& out, std::set<std::string>& keys, std::string key,
             std::string value) {
    // The set takes its copy first, because the next line moves the key away.
    keys.insert(key);
    out.push_back({std::move(key), std::move(value)});
}
}  // namespace

// Builds the table aside and hands it over at the end, so a fault part way leaves out untouched.
bool readLanguageTable(const std::string& text, const std::string& file,
                       std::vector<LanguageItem>& out, ReadError& error) {
    JsonReader r(file);
    Json root;
    // A repeated key has to be caught while parsing: once the text is a JSON object, the loop
    // below could no longer see it. That is why the loop has no check of its own.
    if (!parseJson(text, root, r, Keys::Unique)) return r.report(error);
    if (!root.is_object()) {
        r.fail("expected an object of key to text");
        return r.report(error);
    }
    std::vector<LanguageItem> items;
    std::set<std::string> keys;
    for (auto it = root.begin(); it != root.end(); ++it) {
        // Puts the entry's key on the reader's path while its value is read, so that a fault can
        // say where it arose.
        PathScope at(r, PathScope::Entry{it.key()});
        std::string value;
        if (!r.read(it.value(), value)) return r.report(error);
        addItem(items, keys, it.key(), std::move(value));
    }
    out = std::move(items);
    return true;
}

bool FieldCodec<std::vector<LanguageItem>>::load(std::vector<LanguageItem>& v, const Json& j,
                                                 LoadContext& ctx) {
    if (j.is_string()) {
        const std::string file = j.get<std::string>();
        // Checked before the world is asked for or a file is opened, so a path outside the content
        // folder reads nothing.
        if (!isContentPath(file))
            return ctx.fail("expected a table file inside the content folder, got " + excerpt(j));
        World* world = ctx.world();
        if (!world) return ctx.fail("a table file needs a world to be read in");
        std::string text;
        ReadError fault;
        // Reading and parsing share one fault: if the file cannot be read, the parse is not tried
        // and the reading fault is reported.
        if (!world->content().readText(file, text, fault) ||
            !readLanguageTable(text, file, v, fault))
            return ctx.fail(fault.message());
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
        // Items in a list are separate objects, so the parser cannot see that two share a key;
        // this check must come before addItem puts the key in the set.
        if (keys.count(key)) return ctx.fail("key " + excerpt(Json(key)) + " is entered twice");
        addItem(items, keys, key, value);
    }
    v = std::move(items);
    return true;
}

}  // namespace sl
