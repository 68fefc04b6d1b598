// The animation facility of a world: advances every enabled Animator at frame step 6 and keeps
// the parsed controller and clip files, so that many animators share one copy of each. A file
// that is refused is reported once in the world's log and not read again. Parsed files live
// as long as the world, so an animator that rebinds mid-step never frees what it is reading.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ReadError.h"
#include "platform/World.h"
#include "platform/animation/ClipAsset.h"
#include "platform/animation/ControllerAsset.h"

namespace sl {

class Animator;

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world);

    // The parsed controller, or nullptr when the file is refused (logged the first time).
    std::shared_ptr<const ControllerAsset> controller(const std::string& path);
    // The parsed clip, or nullptr with the reason.
    std::shared_ptr<const ClipAsset> clip(const std::string& path, ReadError& error);

    // Writes `line` to the log unless a line with the same key was written before.
    void reportOnce(const std::string& key, const std::string& line);

    // Animators advance in the order they were enabled.
    void add(Animator& a);
    void remove(Animator& a);
    size_t animatorCount() const { return animators_.size(); }

    void onAnimate() override;

private:
    struct ClipEntry {
        std::shared_ptr<const ClipAsset> clip;
        ReadError error;
    };

    World& world_;
    std::map<std::string, std::shared_ptr<const ControllerAsset>> controllers_;
    std::map<std::string, ClipEntry> clips_;
    std::set<std::string> reported_;
    std::vector<Animator*> animators_;
    std::vector<Ref<Animator>> stepping_;  // this frame's list; events may change the live one
};

}  // namespace sl
