// The game's levels as scenes: the scene NAME is the level file content/levels/NAME.level when
// it exists, read, checked and built into a scene document that the scene manager loads like a
// scene file. A level with a fault is refused with its first fault (check-level lists them all).
#pragma once

#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "platform/SceneManager.h"

namespace sl {

class World;

class LevelSource : public SceneSource {
public:
    explicit LevelSource(World& world) : world_(world) {}

    bool has(std::string_view name) const override;
    std::vector<std::string> names() const override;
    bool read(std::string_view name, Json& scene, std::string& file, ReadError& error) override;

private:
    World& world_;
};

// Lets the world's scene manager load the game's levels.
void useLevels(World& world);

// The content file of the level NAME ("levels/NAME.level").
std::string levelFile(std::string_view name);

// Reads and checks a level file's text (all but the route search); true when it has no fault.
bool readCheckedLevel(const std::string& text, const std::string& file, const std::string& name,
                      const Registry& registry, LevelFile& level, std::vector<LevelFault>& faults);

// Everything check-level reports of a level's text: it is read and checked, and when that finds
// no fault, built into `world` as its loaded scene and asked of the route search. True when it
// has no fault.
bool checkLevelText(const std::string& text, const std::string& file, const std::string& name,
                    World& world, LevelFile& level, std::vector<LevelFault>& faults);

}  // namespace sl
