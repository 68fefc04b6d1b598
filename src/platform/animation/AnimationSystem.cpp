// Animation facility of a world: the cache of parsed controller and clip files and the
// per-frame advance of the enabled animators (frame step 6).
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/AnimationLoader.h"
#include "platform/animation/Animator.h"

namespace sl {

AnimationSystem::AnimationSystem(World& world) : world_(world) {}

// A refused file is stored as a null pointer, so the next call finds the entry and returns null
// without reading the file or logging again.
std::shared_ptr<const ControllerAsset> AnimationSystem::controller(const std::string& path) {
    const auto it = controllers_.find(path);
    if (it != controllers_.end()) return it->second;
    ReadError error;
    // The loader asks for clips through this callback, which ends in clip(), so controllers that
    // name the same clip path get the same ClipAsset.
    auto asset = AnimationLoader::loadController(
        world_, path, [this](const std::string& p, ReadError& e) { return clip(p, e); }, error);
    if (!asset) world_.log().write(error.message());
    controllers_[path] = asset;
    return asset;
}

std::shared_ptr<const ClipAsset> AnimationSystem::clip(const std::string& path, ReadError& error) {
    auto it = clips_.find(path);
    if (it == clips_.end()) {
        ClipEntry e;
        e.clip = AnimationLoader::loadClip(world_, path, e.error);
        it = clips_.emplace(path, std::move(e)).first;
    }
    // The reason is kept with the entry and handed out on each failed request. On success the
    // caller's error is left as it was.
    if (!it->second.clip) error = it->second.error;
    return it->second.clip;
}

void AnimationSystem::reportOnce(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) world_.log().write(line);
}

void AnimationSystem::add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end())
        animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    const auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it != animators_.end()) animators_.erase(it);
}

void AnimationSystem::onAnimate() {
    const float dt = world_.time().deltaTime;
    const float real = world_.time().unscaledDeltaTime;
    // An animator added while the loop runs is not in this copy and has to wait for the next call.
    // One disabled by an earlier animator's events is still in it, and the check in the loop skips
    // it.
    stepping_.assign(animators_.begin(), animators_.end());
    for (const Ref<Animator>& a : stepping_)
        if (a && a->isActiveAndEnabled()) a->advance(a->unscaledTime ? real : dt);
    stepping_.clear();
}

}  // namespace sl
