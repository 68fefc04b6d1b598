/*
 * Tints a door pad's inner ring and keeps the shared count of pressed door pads. The first frame
 * finds the door on the parent object and gives the ring its gem colour. A press picks the target
 * colour and borrows a glow from the interface's pool; a release turns that glow off and lowers
 * the count. While the checkpoint is active, the ring is redrawn every frame from those two
 * colours.
 */
#include "mechanisms/GroundButtonDoor.h"

#include "audio/AudioManager.h"
#include "board/WaypointGlobals.h"
#include "checkpoints/Checkpoint.h"
#include "door/Door.h"
#include "effects/ObjectPooler.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "scenery/ColorManager.h"
#include "ui/CameraUI.h"
#include "ui/UIFollowObject.h"

namespace sl {

namespace {

// Index 0, an index past the end, a missing manager and an empty entry all give white, so the
// caller needs no check.
Color primaryOf(int player) {
    const ColorManager* cm = ColorManager::Instance.get();
    if (!cm || player < 1 || player >= static_cast<int>(cm->playerColors.size()))
        return Color::white();
    const PlayerColors* pc = cm->playerColors[static_cast<size_t>(player)].get();
    return pc ? pc->CurrentProfile().primary : Color::white();
}

// Key 0 at 0.3, key 1 the same darkened by a fifth at 1, opaque.
Gradient ringGradient(const Color& c) {
    Gradient g;
    g.setKeys({{0.3f, c}, {1.0f, lerp(c, Color{0, 0, 0, 1}, 0.2f)}}, {{0.0f, 1.0f}});
    return g;
}

}  // namespace

void GroundButtonDoor::onFirstFrame() {
    // Replaces the base first frame: a door pad's colours come from the door.
    if (GameObject* parent = gameObject().parent()) myDoor = parent->getComponent<Door>();
    if (innerLine && myDoor) innerLine->colorGradient = ringGradient(myDoor->gemColor);
}

void GroundButtonDoor::onFrame() {
    GroundButton::onFrame();
    if (myCheckpoint && myCheckpoint->checkpointState == Checkpoint::CheckpointStates::active)
        ApplyHighlightedColor();
}

// A highlightedColor of 0 shows the gem colour, 1 the character's, 0.5 a half-way mix.
void GroundButtonDoor::ApplyHighlightedColor() {
    if (!innerLine || !myDoor) return;
    innerLine->colorGradient = ringGradient(lerp(myDoor->gemColor, targetColor, highlightedColor));
}

// The base method is not called, so active and both sounds are handled here.
void GroundButtonDoor::ButtonActivation(bool activate, bool reset) {
    (void)reset;
    // A door pad never reports to a multi-button event.
    active = activate;
    PlayerManager* pm = PlayerManager::Instance.get();
    AudioManager* audio = AudioManager::Instance.get();
    if (!activate) {
        if (!offSound.empty() && audio) audio->PlaySoundEffect(offSound);
        if (UIFollowObject* glow = myFollowObject.get()) glow->TurnOff();
        // Forgotten after TurnOff, so a later press that gets no glow leaves nothing for its
        // release to turn off.
        myFollowObject = nullptr;
        if (pm) pm->playersOnDoorButtons -= 1;
        return;
    }
    if (!onSound.empty() && audio)
        audio->PlaySoundEffect(onSound, "Pitch",
                               0.1f * static_cast<float>(pm ? pm->playersOnDoorButtons : 0));
    if (pm) pm->playersOnDoorButtons += 1;
    // Kept after the release, so the ring can still fade from this colour as highlightedColor
    // falls.
    targetColor = primaryOf(myWaypointGlobals ? myWaypointGlobals->playerUsing : 0);
    CameraUI* ui = CameraUI::Instance.get();
    GameObject* o = ui && ui->doorGlows ? ui->doorGlows->GetPooledObject() : nullptr;
    UIFollowObject* glow = o ? o->getComponent<UIFollowObject>() : nullptr;
    // Without a glow the press still counts: sound, count and colour are already done.
    if (!glow) return;
    myFollowObject = glow;
    if (Image* image = o->getComponent<Image>())
        image->color = {targetColor.r, targetColor.g, targetColor.b, 0};
    glow->FollowObject(innerLine ? &innerLine->transform() : &transform());
    o->setActive(true);
}

}  // namespace sl
