/*
 * Holds small independent props: objects switched on in sequence, a triggered sound, a coloured
 * laser line and a water line with changing transparency. They share no state, just the helpers
 * for sound permission and the colour-blind screen. The two line props build a gradient on their
 * first frame and refresh it in onFrame.
 */
#include "mechanisms/Props.h"

#include "audio/AudioManager.h"
#include "input/PlayerColors.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/LineRenderer.h"
#include "scenery/ColorManager.h"
#include "ui/CameraUI.h"

namespace sl {

namespace {
AudioManager* audioAllowed() {
    AudioManager* a = AudioManager::Instance.get();
    return a && a->allowSonorCalls ? a : nullptr;
}

bool colorBlind() {
    return CameraUI::Instance && CameraUI::Instance->UIState == CameraUI::UIStates::colorBlind;
}
}  // namespace

void TurnOnObjects::onFirstFrame() {
    startSequence(PerformActions());
}

Sequence TurnOnObjects::PerformActions() {
    co_await waitSeconds(startDelay);
    // The interval also comes before the first object: a delay of 1 and an interval of 0.5 switch
    // objects on at 1.5, 2 and 2.5 seconds. An empty entry still uses up its interval.
    for (size_t i = 0; i < gameObjects.size(); ++i) {
        co_await waitSeconds(interval);
        if (GameObject* o = gameObjects[i].get()) o->setActive(true);
    }
}

void SoundEffectTrigger::StartSoundEffect() {
    AudioManager* audio = audioAllowed();
    if (!audio || soundEffect.empty()) return;
    // Without an ending to trigger, the sound is handed to the manager and no instance is kept.
    // audioPlaying stays false, so StopSoundEffect then does nothing.
    if (!hasEndParameter) {
        audio->PlaySoundEffect(soundEffect);
        return;
    }
    if (audioPlaying) return;
    audioEvent = world().system<AudioSystem>().createInstance(soundEffect);
    audioEvent.start();
    audioPlaying = true;
}

void SoundEffectTrigger::StopSoundEffect() {
    if (!audioAllowed() || soundEffect.empty() || !audioPlaying) return;
    // An impact plays the sound's ending; otherwise it fades.
    if (impact)
        audioEvent.setParameter("End", 1);
    else
        audioEvent.stop(StopMode::AllowFadeOut);
    audioPlaying = false;
    audioEvent.release();
}

void LaserBridge::onFirstFrame() {
    if (Animator* a = getComponent<Animator>()) a->play("Phase", 0, startDelay);
    rend = getComponent<LineRenderer>();
    if (!rend) return;
    // The height of point 1 is kept because onFrame rewrites the whole point; the line needs at
    // least two points.
    yStart = rend->getPosition(1).y;
    rend->colorGradient = MakeGradient();
}

Gradient LaserBridge::MakeGradient() const {
    // The character's own colours (the colour manager's entries are by character number).
    Color c = Color::white();
    const ColorManager* cm = ColorManager::Instance.get();
    // Entry 0 is not used for a character: with five entries, players 1 to 4 have a colour and any
    // other number stays white.
    if (cm && player >= 1 && player < static_cast<int>(cm->playerColors.size()))
        if (const PlayerColors* pc = cm->playerColors[static_cast<size_t>(player)].get())
            c = pc->CurrentProfile().primary;
    Gradient g;
    // One colour throughout, clear at both ends and strongest in the middle, where alpha is
    // maxAlpha.
    g.setKeys({{0, c}}, {{0, 0}, {0.5f, maxAlpha}, {1, 0}});
    return g;
}

void LaserBridge::onFrame() {
    if (!rend) return;
    // Rebuilt each frame while the colour-blind screen is open, so a profile changed there shows
    // on the line at once.
    if (colorBlind()) rend->colorGradient = MakeGradient();
    rend->setPosition(1, Vec3(0, yStart, phase));
}

void WaterSpinner::onFirstFrame() {
    // The line starts fully transparent. onFrame overwrites the first three alpha keys, while the
    // fourth keeps the far end clear.
    g.setKeys({{0, startColor}, {1, endColor}}, {{0, 0}, {0.01f, 0}, {0.02f, 0}, {1, 0}});
    if (lineRenderer) lineRenderer->colorGradient = g;
}

void WaterSpinner::onFrame() {
    if (spin && spinTransform)
        spinTransform->setLocalEulerAngles(spinTransform->eulerAngles() +
                                           Vec3(0, 0, time().deltaTime * spinMultiplier));
    // The size test guards the three indexed writes below against a gradient whose keys have not
    // been set.
    if (updateTransparency && lineRenderer && g.alphaKeys.size() >= 3) {
        g.alphaKeys[0] = {transparency0_Time, transparency0_Alpha};
        g.alphaKeys[1] = {transparency1_Time, transparency1_Alpha};
        g.alphaKeys[2] = {transparency2_Time, transparency2_Alpha};
        lineRenderer->colorGradient = g;
    }
}

}  // namespace sl
