// Content folder access.
#include "platform/Content.h"

#include "platform/Files.h"
#include "platform/World.h"

namespace sl {

Content::Content(World& world, std::string root) : world_(world), root_(std::move(root)) {}

void Content::setRoot(std::string root) {
    root_ = std::move(root);
    // Entries are keyed by relative name, so those of the old root would answer for the new one.
    // Clearing frees the documents, so pointers obtained from json() must not be kept across this
    // call; the build list stays until loadProject replaces it.
    cache_.clear();
}

std::string Content::path(std::string_view relative) const {
    return files::join(root_, std::string(relative));
}

bool Content::readText(const std::string& relative, std::string& out, ReadError& error) const {
    if (!isContentPath(relative)) {
        error = {excerpt(Json(relative)), "", "not a path inside the content folder"};
        return false;
    }
    std::string why;
    if (!files::readFile(path(relative), out, &why)) {
        error = {path(relative), "",
                 why.empty() ? "cannot be read" : "cannot be read (" + why + ")"};
        return false;
    }
    return true;
}

// The returned document belongs to the cache and stays at its address while other files are added,
// because the map holds it through a unique_ptr. Failures are not cached, so the next call for
// that name tries the file again.
const Json* Content::json(const std::string& relative, ReadError& error) {
    auto it = cache_.find(relative);
    if (it != cache_.end()) return it->second.get();
    std::string text;
    if (!readText(relative, text, error)) return nullptr;
    JsonReader r(path(relative));
    auto j = std::make_unique<Json>();
    if (!parseJson(text, *j, r)) {
        r.report(error);
        return nullptr;
    }
    const Json* out = j.get();
    cache_[relative] = std::move(j);
    return out;
}

bool Content::loadProject(ReadError& error) {
    const Json* p = json("project.json", error);
    if (!p) return false;
    JsonReader r(path("project.json"));
    JsonObject project(r, *p, {"layers", "scenes"});
    // Both lists are gathered locally and applied only after the whole file has passed, so a
    // faulty project leaves the layer names and build list unchanged.
    std::vector<std::pair<int, std::string>> layers;
    std::vector<std::string> scenes;
    const bool ok = project &&
                    project.entries("layers",
                                    [&](const std::string& index, const Json& name) {
                                        // Reads the key as a decimal of one or two digits: "31"
                                        // goes 0, 3, 31. Once -1, the value stays -1, so "3x" and
                                        // "x3" both fail, and the length limit keeps the number
                                        // from overflowing.
                                        int layer = index.empty() || index.size() > 2 ? -1 : 0;
                                        for (char c : index)
                                            layer = c >= '0' && c <= '9' && layer >= 0
                                                        ? layer * 10 + (c - '0')
                                                        : -1;
                                        layers.emplace_back(layer, "");
                                        // The type is tested before get<std::string>() below,
                                        // which throws on a value that is not a string.
                                        if (layer > 31 || layer < 0 || !name.is_string())
                                            return r.fail("expected a layer 0..31 and a name");
                                        layers.back().second = name.get<std::string>();
                                        return true;
                                    }) &&
                    project.each("scenes", [&](const Json& s) {
                        scenes.emplace_back();
                        return r.read(s, scenes.back());
                    });
    if (!ok) return r.report(error);
    for (const auto& [index, name] : layers)
        world_.layers().set(index, name);
    // A project without "scenes" keeps the previous build list, while an empty array clears it.
    if (project.has("scenes")) buildList_ = std::move(scenes);
    return true;
}

// A scene listed twice gives its first position; an unlisted one gives -1.
int Content::buildIndexOf(std::string_view scene) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == scene) return static_cast<int>(i);
    return -1;
}

}  // namespace sl
