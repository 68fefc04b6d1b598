/*
 * Carries one message's overlay, arrows and sound. OnScreen switches the visuals, while the sound
 * has its own start and stop calls; audioPlaying pairs these so that one instance is held at a
 * time.
 */
#include "ui/UIMessage.h"

#include "audio/AudioManager.h"
#include "input/BoostChainArrow.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "ui/CameraUI.h"
#include "ui/TutorialMessage.h"

namespace sl {

void UIMessage::OnScreen(bool value) {
    onScreen = value;
    if (value) {
        if (tutorialMessage) tutorialMessage->Show();
        for (const Ref<BoostChainArrow>& a : boostChainArrows)
            if (a) a->gameObject().setActive(true);
    } else {
        if (tutorialMessage) tutorialMessage->Dismiss();
        for (const Ref<BoostChainArrow>& a : boostChainArrows)
            if (a) a->Dismiss();
    }
}

void UIMessage::AddToMessageList() {
    addedToMessageList = true;
    if (CameraUI* ui = CameraUI::Instance.get()) ui->AddMessage(this);
}

// Also false when no AudioManager exists, so callers need no null check of their own.
bool UIMessage::audioAllowed() const {
    const AudioManager* audio = AudioManager::Instance.get();
    return audio && audio->allowSonorCalls && !audioClip.empty();
}

void UIMessage::StartSoundEffect() {
    // A second start while playing would overwrite the handle needed to stop the first instance.
    if (!audioAllowed() || audioPlaying) return;
    audioEvent = world().system<AudioSystem>().createInstance(audioClip);
    audioEvent.start();
    audioPlaying = true;
}

void UIMessage::StopSoundEffect() {
    if (!audioAllowed() || !audioPlaying) return;
    audioEvent.stop(StopMode::Immediate);
    audioPlaying = false;
    audioEvent.release();
}

void UIMessage::onDestroy() {
    // A message destroyed in mid-sound cuts it off at once.
    if (audioAllowed() && audioEvent.isValid()) {
        audioEvent.stop(StopMode::Immediate);
        audioEvent.release();
    }
}

}  // namespace sl
