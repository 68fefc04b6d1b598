// Content folder access.
#include "platform/Content.h"

#include "platform/Files.h"
#include "platform/World.h"

namespace sl {

Content::Content(World& world, std::string root) : world_(world), root_(std::move(root)) {}

void Content::setRoot(std::string root) {
    root_ = std::move(root);
    cache_.clear();
}

std::string Content::path(std::string_view relative) const {
    return files::join(root_, std::string(relative));
}

bool Content::readText(const std::string& relative, std::string& out) const {
    return files::readFile(path(relative), out);
}

const Json* Content::json(const std::string& relative, std::string& error) {
    auto it = cache_.find(relative);
    if (it != cache_.end()) return it->second.get();
    std::string text;
    if (!readText(relative, text)) {
        error = path(relative) + ": cannot be read";
        return nullptr;
    }
    auto j = std::make_unique<Json>(Json::parse(text, nullptr, false));
    if (j->is_discarded()) {
        // Find the place for the message with the throwing parser.
        try {
            const Json again = Json::parse(text);
            (void)again;
        } catch (const Json::parse_error& e) {
            error = path(relative) + ": not valid JSON (byte " + std::to_string(e.byte) + ")";
            return nullptr;
        }
        error = path(relative) + ": not valid JSON";
        return nullptr;
    }
    const Json* out = j.get();
    cache_[relative] = std::move(j);
    return out;
}

bool Content::loadProject(std::string& error) {
    const Json* p = json("project.json", error);
    if (!p) return false;
    const std::string file = path("project.json");
    if (!p->is_object()) {
        error = file + ": (top): expected an object";
        return false;
    }
    for (auto it = p->begin(); it != p->end(); ++it) {
        if (it.key() == "layers") {
            if (!it.value().is_object()) {
                error = file + ": layers: expected an object of index to name";
                return false;
            }
            for (auto l = it.value().begin(); l != it.value().end(); ++l) {
                int index = -1;
                try {
                    index = std::stoi(l.key());
                } catch (...) {
                }
                if (index < 0 || index > 31 || !l.value().is_string()) {
                    error = file + ": layers." + l.key() + ": expected a layer 0..31 and a name";
                    return false;
                }
                world_.layers().set(index, l.value().get<std::string>());
            }
        } else if (it.key() == "scenes") {
            if (!it.value().is_array()) {
                error = file + ": scenes: expected a list of scene names";
                return false;
            }
            buildList_.clear();
            for (const auto& s : it.value()) {
                if (!s.is_string()) {
                    error = file + ": scenes: expected scene names";
                    return false;
                }
                buildList_.push_back(s.get<std::string>());
            }
        } else {
            error = file + ": " + it.key() + ": unknown key";
            return false;
        }
    }
    return true;
}

int Content::buildIndexOf(std::string_view scene) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == scene) return static_cast<int>(i);
    return -1;
}

}  // namespace sl
