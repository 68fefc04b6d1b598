/*
 * StartMovement changes the music layer, launches the runes and turns the stage's moveable buttons
 * off. Each rune calls MoveFinished when its flight ends, and the third call switches the state to
 * complete, which saves progress through the base class and sets the runes on their targets.
 */
#include "checkpoints/CheckpointRunes.h"

#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "characters/Player.h"
#include "checkpoints/Rune.h"
#include "input/PlayerManager.h"
#include "platform/Transform.h"

namespace sl {

void CheckpointRunes::SwitchCheckpointState(CheckpointStates target) {
    Checkpoint::SwitchCheckpointState(target);
    if (target != CheckpointStates::complete) return;
    // Needed when a level is entered past this checkpoint: the runes never flew, so they are
    // placed directly.
    for (size_t i = 0; i < 3 && i < runes.size(); ++i)
        if (Rune* r = runes[i].get(); r && r->runeTarget)
            r->transform().setPosition(r->runeTarget->position());
}

void CheckpointRunes::StartMovement() {
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->setMusicLayer(CheckpointIndex());
        if (!checkpointComplete.empty()) audio->PlaySoundEffect(checkpointComplete);
    }
    for (const Ref<Rune>& r : runes)
        if (r) r->MoveRune();
    for (const Ref<GroundButton>& b : moveableButtons)
        if (b) b->SwitchButtonState(GroundButton::ButtonStates::inactive, false);
    if (PlayerManager* pm = PlayerManager::Instance.get(); pm && pm->activePlayer > 0)
        if (Player* p = pm->player[static_cast<size_t>(pm->activePlayer)].get())
            startSequence(p->OpenLaserPlatforms(false));
}

void CheckpointRunes::MoveFinished() {
    moveFinished += 1;
    // Already set by the first arrival, without waiting for the other two.
    if (PlayerManager* pm = PlayerManager::Instance.get()) pm->checkpoint_canMovePlayers = true;
    if (moveFinished == 3) SwitchCheckpointState(CheckpointStates::complete);
}

}  // namespace sl
