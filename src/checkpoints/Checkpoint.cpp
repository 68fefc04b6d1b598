#include "checkpoints/Checkpoint.h"

#include "board/Waypoint.h"
#include "characters/Player.h"
#include "checkpoints/CheckpointManager.h"
#include "input/PlayerManager.h"
#include "mechanisms/Lever.h"

namespace sl {

void Checkpoint::onCreate() {
    // The manager exists before its checkpoints (it registers with a lower order).
    const CheckpointManager* cm = CheckpointManager::Instance.get();
    if (!cm) return;
    for (size_t i = 0; i < cm->checkpoints.size(); ++i)
        if (cm->checkpoints[i].get() == this) {
            checkpointIndex = static_cast<int>(i);
            return;
        }
}

void Checkpoint::SaveRestorePoint() {
    // 1.
    RestorePoint point;
    // 2.
    if (const PlayerManager* pm = PlayerManager::Instance.get())
        for (const Ref<Player>& p : pm->player) {
            if (!p) continue;
            point.playerStores.push_back({p, p->currentWaypoint});
            Waypoint* w = p->currentWaypoint.get();
            if (w && w->tileOption == Waypoint::TileType::Lever)
                if (Lever* lever = w->getComponent<Lever>(); lever && !lever->RestorePointReset) {
                    lever->RestorePointReset = true;
                    point.leverStores.emplace_back(lever);
                }
        }
    // 3.
    restorePoints.push_back(std::move(point));
}

}  // namespace sl
