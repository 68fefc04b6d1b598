/*
 * Carries the door through its three states. onFirstFrame picks Passive or Active from the
 * checkpoint counter and gathers the pieces that hold a power stone. OpenDoor is a timed sequence
 * that makes a Passive door Active. While it is Active, onFrame polls the gathered pieces, and
 * once all of them report full power it starts UnlockDoor, which sets Solved and so ends the
 * polling. The pieces read doorState too: they search for light only while it is Active.
 */
#include "door/Door.h"

#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "camera/CameraMaster.h"
#include "characters/Player.h"
#include "checkpoints/CheckpointDoor.h"
#include "checkpoints/CheckpointManager.h"
#include "door/DoorPiece.h"
#include "flow/GameManager.h"
#include "input/PlayerAppearance.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "ui/CameraUI.h"

namespace sl {

namespace {

void play(const std::string& path) {
    if (!path.empty() && AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(path);
}

// Characters are numbered from 1 to 3. Another number, or no player manager, gives null, so
// callers test the result.
Player* character(int n) {
    PlayerManager* pm = PlayerManager::Instance.get();
    return pm && n >= 1 && n <= 3 ? pm->player[static_cast<size_t>(n)].get() : nullptr;
}

void switchTapMode(PlayerManager::TapModes mode) {
    if (PlayerManager* pm = PlayerManager::Instance.get()) pm->SwitchTapMode(mode);
}

}  // namespace

void Door::Shake(int value) {
    if (camscript) camscript->Shake(value);
}

void Door::Impact() {
    if (camscript) camscript->Impact();
}

// Pieces that no longer exist are skipped, so an entry's position can differ from its index in
// doorPieces. A chamber that is still fading has a colour here while its lit value is false.
void Door::reportState(nlohmann::ordered_json& entry) const {
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    for (const Ref<DoorPiece>& ref : doorPieces) {
        const DoorPiece* p = ref.get();
        if (!p) continue;
        nlohmann::ordered_json lit = nlohmann::ordered_json::array(), colors = lit;
        for (const DoorPiece::Channel& c : p->Channels()) {
            lit.push_back(c.fullPower);
            colors.push_back(c.currentPower > 0 ? c.targetStoneColor : 0);
        }
        pieces.push_back({{"name", p->gameObject().name()},
                          {"turning", p->Turning()},
                          {"lit", lit},
                          {"colors", colors},
                          {"fullPower", p->FullPower()}});
    }
    // Indexed by the enum's value, so the order must match DoorStates.
    static const char* states[] = {"Passive", "Active", "Solved"};
    entry = {{"state", states[static_cast<int>(doorState)]},
             {"piecesRotated", PiecesRotated},
             {"pieces", pieces}};
}

void Door::onFirstFrame() {
    doorAnim = getComponent<Animator>();
    if (GameObject* cam = world().findWithTag("MainCamera")) {
        // The camera script sits on the topmost ancestor of the tagged camera, so the climb goes
        // on until there is no parent.
        Transform* root = &cam->transform();
        while (root->parent())
            root = root->parent();
        camscript = root->gameObject().getComponent<CameraMaster>();
    }
    // Re-entered after the door was opened: the counter already says so.
    const CheckpointManager* cm = CheckpointManager::Instance.get();
    const int c = GameManager::Instance ? GameManager::Instance->CurrentCheckpoint : 0;
    // OpenDoor adds one to the counter, so with five checkpoints a value of 5 means the door is
    // already open.
    if (cm && c == static_cast<int>(cm->checkpoints.size())) {
        if (doorAnim) {
            doorAnim->setBool("Open", true);
            doorAnim->play("Opened");
        }
        doorState = DoorStates::Active;
    } else {
        doorState = DoorStates::Passive;
    }
    powerSources.clear();
    powerCount = 0;
    // Only power stone pieces are kept, because DoorPiece sets its fullPower for no others.
    // powerCount stays equal to the size of powerSources, which onFrame relies on when indexing.
    for (const Ref<DoorPiece>& p : doorPieces)
        if (p && p->powerSource) {
            powerCount += 1;
            powerSources.push_back(p);
        }
}

void Door::onFrame() {
    if (doorState != DoorStates::Active) return;
    for (int i = 0; i < powerCount; ++i)
        if (!powerSources[static_cast<size_t>(i)] ||
            !powerSources[static_cast<size_t>(i)]->FullPower())
            return;
    startSequence(UnlockDoor());
}

Sequence Door::OpenDoor() {
    // This is the mark that onFirstFrame looks for when the level is entered again.
    if (GameManager* gm = GameManager::Instance.get()) gm->CurrentCheckpoint += 1;
    if (innerDoor) innerDoor->setActive(true);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->setEndingLayer(1);
    play(doorOpenSound);
    // Active is set before the opening has played, so the pieces start to search for light now.
    // Taps stay limited to breakables until the sequence ends.
    doorState = DoorStates::Active;
    switchTapMode(PlayerManager::TapModes::justBreakables);
    co_await waitSeconds(0.2);
    co_await waitSeconds(0.1);
    // The waits add up: the characters react at 0.3, 0.4 and 0.5 seconds, the door animates at
    // 0.75, the checkpoint completes at 6.25 and door taps begin at 7.25.
    for (int n = 1; n <= 3; ++n) {
        if (Player* p = character(n)) {
            if (p->anim) p->anim->setInteger("DoorUnlock", n);
            if (p->playerAppearance) p->playerAppearance->ToggleSelectionHighlight(true, 0.5f);
        }
        if (n < 3) co_await waitSeconds(0.1);
    }
    if (camscript) camscript->NextPosition();
    co_await waitSeconds(0.25);
    if (doorAnim) doorAnim->setBool("Open", true);
    co_await waitSeconds(5.5);
    if (CheckpointManager* cm = CheckpointManager::Instance.get())
        if (Checkpoint* current = cm->CurrentCheckpoint())
            current->SwitchCheckpointState(Checkpoint::CheckpointStates::complete);
    co_await waitSeconds(1.0);
    switchTapMode(PlayerManager::TapModes::door);
}

Sequence Door::UnlockDoor() {
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->setEndingLayer(2);
        play(doorUnlockSound);
        audio->MarkSongComplete();
    }
    // Set ahead of the first wait, so that onFrame does not start this sequence again.
    doorState = DoorStates::Solved;
    switchTapMode(PlayerManager::TapModes::justBreakables);
    if (doorAnim) doorAnim->setTrigger("Unlock");
    Ref<CheckpointDoor> checkpoint(getComponent<CheckpointDoor>());
    co_await waitSeconds(0.7);
    // Waypoints count from 0 and characters from 1, so character 1 is paired with waypoints[0].
    // The animator receives the number of the character using that waypoint, or 0 when it cannot
    // be read.
    for (int i = 0; i < 3; ++i) {
        Player* p = character(i + 1);
        if (!p || !p->anim || !checkpoint || i >= static_cast<int>(checkpoint->waypoints.size()))
            continue;
        const Waypoint* w = checkpoint->waypoints[static_cast<size_t>(i)].get();
        p->anim->setInteger("DoorSolved", w && w->globals ? w->globals->playerUsing : 0);
    }
    play(celebratorySound);
    co_await waitSeconds(1.3);
    // The level fades out; the end of the fade completes the level. Without an interface to
    // fade, the level completes at once rather than never.
    CameraUI* ui = CameraUI::Instance.get();
    if (ui && ui->level)
        ui->level->setTrigger("FadeOut");
    else if (GameManager* gm = GameManager::Instance.get())
        gm->LevelComplete();
}

}  // namespace sl
