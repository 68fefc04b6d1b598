#include "checkpoints/CheckpointManager.h"

#include "checkpoints/Checkpoint.h"
#include "flow/GameManager.h"

namespace sl {

Ref<CheckpointManager> CheckpointManager::Instance;

namespace {
int counter() {
    return GameManager::Instance ? GameManager::Instance->CurrentCheckpoint : 0;
}
}  // namespace

Checkpoint* CheckpointManager::at(int index) const {
    if (index < 0 || index >= static_cast<int>(checkpoints.size())) return nullptr;
    return checkpoints[static_cast<size_t>(index)].get();
}

Checkpoint* CheckpointManager::CurrentCheckpoint() const {
    const int c = counter();
    return c < 1 ? at(0) : at(c - 1);
}

Checkpoint* CheckpointManager::NextCheckpoint() const {
    const int c = counter();
    const int n = static_cast<int>(checkpoints.size());
    if (c == 0) return n > 1 ? at(1) : at(0);
    if (c > 0 && c < n) return at(c);
    return nullptr;
}

Checkpoint* CheckpointManager::PreviousCheckpoint() const {
    const int c = counter();
    return c < 2 ? at(0) : at(c - 2);
}

void CheckpointManager::onCreate() {
    Instance = this;
    // A save from an older catalogue may name a checkpoint this level no longer has: the
    // stages it counted are not this level's, so the level starts from its beginning.
    if (GameManager* gm = GameManager::Instance.get())
        if (gm->CurrentCheckpoint < 0 ||
            gm->CurrentCheckpoint > static_cast<int>(checkpoints.size()))
            gm->CurrentCheckpoint = 0;
}

void CheckpointManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace sl
