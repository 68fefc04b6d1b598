/*
 * Level text passes through fixed stages here: it is parsed into a LevelFile, the level is
 * checked, and a level without faults is turned into a scene document. LevelSource runs these
 * stages on files found by name under the content folder, while checkLevelText runs them on text
 * it is handed and adds a trial load and the route search. Faults collect in a list the caller
 * owns, and each stage starts only if the one before added none.
 */
#include "level/LevelSource.h"

#include <algorithm>
#include <filesystem>

#include "level/LevelBuilder.h"
#include "level/LevelChecks.h"
#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/World.h"

namespace sl {

namespace {
constexpr const char* folder = "levels";
constexpr const char* extension = ".level";
}  // namespace

std::string levelFile(std::string_view name) {
    return std::string(folder) + "/" + std::string(name) + extension;
}

bool readCheckedLevel(const std::string& text, const std::string& file, const std::string& name,
                      const Registry& registry, LevelFile& level, std::vector<LevelFault>& faults) {
    // The list may already hold faults of earlier calls, so success means that it did not grow: 2
    // faults on entry and 2 on exit give true.
    const size_t before = faults.size();
    readLevelFile(text, file, registry, level, faults);
    if (faults.size() == before) checkLevel(level, name, faults);
    return faults.size() == before;
}

bool checkLevelText(const std::string& text, const std::string& file, const std::string& name,
                    World& world, LevelFile& level, std::vector<LevelFault>& faults) {
    const size_t before = faults.size();
    if (!readCheckedLevel(text, file, name, world.registry(), level, faults)) return false;
    ReadError error;
    if (!world.scenes().loadDocument(name, buildLevelScene(level), file, error))
        faults.push_back({0, "the level cannot be built: " + error.message()});
    else
        checkReachable(level, world, faults);
    return faults.size() == before;
}

bool LevelSource::has(std::string_view name) const {
    // Only plain names: a scene name never reaches outside the levels folder.
    if (name.empty() || name.find_first_of("/\\.") != std::string_view::npos) return false;
    return files::exists(world_.content().path(levelFile(name)));
}

std::vector<std::string> LevelSource::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code given, a missing folder yields an empty range instead of an exception,
    // and the result is an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(world_.content().path(folder), ec))
        if (entry.path().extension() == extension) out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool LevelSource::read(std::string_view name, Json& scene, std::string& file, ReadError& error) {
    const std::string relative = levelFile(name);
    file = world_.content().path(relative);
    std::string text;
    if (!world_.content().readText(relative, text, error)) return false;
    LevelFile level;
    std::vector<LevelFault> faults;
    if (!readCheckedLevel(text, file, std::string(name), world_.registry(), level, faults)) {
        // The list started empty here, so a failed check guarantees a first entry.
        const LevelFault& first = faults.front();
        error.file = file;
        error.place = first.line > 0 ? "line " + std::to_string(first.line) : "";
        error.reason = first.reason;
        if (faults.size() > 1)
            error.reason += " (and " + std::to_string(faults.size() - 1) +
                            " more: stonelight check-level " + std::string(name) + ")";
        return false;
    }
    scene = buildLevelScene(level);
    return true;
}

void useLevels(World& world) {
    world.scenes().addSource(std::make_unique<LevelSource>(world));
}

}  // namespace sl
