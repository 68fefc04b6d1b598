/*
 * Moves a level's camera rig from one authored position to the next, and carries the shake, the
 * impact pulse and the frame-time text. onFirstFrame puts the rig at the position matching the
 * game's checkpoint. NextPosition then records where a move starts and ends and switches
 * positionLerp on, and onFrame eases between the two until the time is up, when it also sets off
 * the arrival effects. A level that starts at position 0 makes its first move by itself through
 * WaitAndZoomOut. Instance is how CameraShaker and CameraPositionsManager find the rig.
 */
#include "camera/CameraMaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "camera/CameraPositionsManager.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "flow/GameManager.h"
#include "input/PlayerManager.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/CameraAspectFit.h"
#include "platform/ui/Gui.h"
#include "ui/CameraUI.h"

namespace sl {

Ref<CameraMaster> CameraMaster::Instance;

namespace {

// Shakes and impacts while the level is being set up are dropped.
bool settingUp(const Time& t) {
    return t.timeSinceLevelLoad < 0.5;
}

// Gives null for an index outside the list, so NextPosition can ask for i + 1 at the last position
// and read the null as the end.
CameraPosition* positionAt(const CameraPositionsManager* m, int i) {
    if (!m || i < 0 || i >= static_cast<int>(m->cameraPositions.size())) return nullptr;
    return m->cameraPositions[static_cast<size_t>(i)].get();
}

// The mount is the first child. A position without children has none, and a move to it keeps the
// mount's present offset and turn.
Transform* mountOf(CameraPosition& p) {
    Transform& t = p.transform();
    return t.childCount() > 0 ? &t.child(0) : nullptr;
}

}  // namespace

void CameraMaster::onCreate() {
    Instance = this;
    cameraPositions = CameraPositionsManager::Instance;
    // A portrait area that stays fully visible on any screen.
    if (camMain)
        if (CameraAspectFit* fit = camMain->gameObject().getComponent<CameraAspectFit>()) {
            fit->setMainArea(1.0f, 1.7f);
            fit->apply();
        }
}

void CameraMaster::onFirstFrame() {
    fitRef_ = camMain ? camMain->gameObject().getComponent<CameraAspectFit>() : nullptr;
    currentPosition = GameManager::Instance ? GameManager::Instance->CurrentCheckpoint : 0;
    // A level resumed at a later checkpoint skips the opening move and starts at rest.
    if (currentPosition == 0) startSequence(WaitAndZoomOut());
    positionLerp = Lerp{};
    if (CameraPosition* p = positionAt(cameraPositions.get(), currentPosition)) {
        if (fitRef_) fitRef_->setFieldOfView(p->FOV);
        // The pivot goes first: the mount hangs under it, so setting the pivot afterwards would
        // drag the mount off the place it was just given.
        if (camCenter) camCenter->setPosition(p->transform().position());
        if (Transform* mount = mountOf(*p); mount && camPosition) {
            camPosition->setPosition(mount->position());
            camPosition->setLocalRotation(mount->localRotation());
        }
    }
    if (camMain) {
        camMain->setLocalPosition(Vec3(0, 0, 0));
        camMain->setLocalRotation(identityRotation());
    }
    // Off unless the run asked for the overlay (--fps).
    displayFPS = world().launch().frameTimeOverlay;
}

Sequence CameraMaster::WaitAndZoomOut() {
    co_await waitSeconds(2.0);
    if (GameManager::Instance) GameManager::Instance->CurrentCheckpoint += 1;
    NextPosition();
}

// Starts a move from where the rig is now, not from the authored start, so a call during a move
// carries on without a jump. Duration and curves come from the position being left.
void CameraMaster::NextPosition() {
    const int i = currentPosition;
    CameraPosition* from = positionAt(cameraPositions.get(), i);
    CameraPosition* to = positionAt(cameraPositions.get(), i + 1);
    // Moving past the last position is an authoring fault: the rig stays.
    if (!from || !to) return;
    startCenterPosition = camCenter ? camCenter->position() : Vec3(0);
    startOffsetPosition = camPosition ? camPosition->position() : Vec3(0);
    startOffsetRotation = camPosition ? camPosition->localRotation() : identityRotation();
    startFOV = fitRef_ ? fitRef_->fieldOfView() : from->FOV;
    endCenterPosition = to->transform().position();
    Transform* mount = mountOf(*to);
    endOffsetPosition = mount ? mount->position() : startOffsetPosition;
    endOffsetRotation = mount ? mount->localRotation() : startOffsetRotation;
    endFOV = to->FOV;
    positionLerp.currentLerpTime = 0;
    positionLerp.lerpTime = from->timeToNext;
    translationEase = from->translationEase;
    rotationEase = from->rotationEase;
    // From here on currentPosition names the destination, even while the rig is still moving.
    currentPosition = i + 1;
    if (PlayerManager* pm = PlayerManager::Instance.get()) pm->CamInTransition(true);
    positionLerp.useLerp = true;
}

void CameraMaster::onFrame() {
    if (positionLerp.useLerp) {
        positionLerp.currentLerpTime += time().deltaTime;
        // Clamping lets the code below set the final pose in this same frame, before useLerp stops
        // further updates. With a move of 4.5 seconds, a timer of 4.49 plus a frame of 0.02 gives
        // 4.51 and is cut back to 4.5.
        if (positionLerp.currentLerpTime > positionLerp.lerpTime) {
            positionLerp.currentLerpTime = positionLerp.lerpTime;
            // Position 1 as the destination means the first move has just ended, which is when the
            // title appears.
            if (currentPosition == 1 && revealTitle)
                if (CameraUI* ui = CameraUI::Instance.get(); ui && ui->level)
                    ui->level->setTrigger("ShowTitle");
            CheckpointManager* cm = CheckpointManager::Instance.get();
            Checkpoint* current = cm ? cm->CurrentCheckpoint() : nullptr;
            if (current && current->checkpointMode != Checkpoint::CheckpointModes::exitDoor)
                if (Checkpoint* next = cm->NextCheckpoint())
                    next->SwitchCheckpointState(Checkpoint::CheckpointStates::active);
            if (PlayerManager* pm = PlayerManager::Instance.get()) pm->CamInTransition(false);
            positionLerp.useLerp = false;
        }
        // Field of view shares the translation curve, while the mount turns by its own. The clamps
        // keep a curve that overshoots from carrying the rig past either end.
        const float t = positionLerp.fraction();
        const float a = clamp01(translationEase.evaluate(t));
        const float r = clamp01(rotationEase.evaluate(t));
        if (camCenter) camCenter->setPosition(lerp(startCenterPosition, endCenterPosition, a));
        if (camPosition) {
            camPosition->setPosition(lerp(startOffsetPosition, endOffsetPosition, a));
            camPosition->setLocalRotation(nlerp(startOffsetRotation, endOffsetRotation, r));
        }
        if (fitRef_) fitRef_->setFieldOfView(lerp(startFOV, endFOV, a));
    }
    // Smoothing takes a tenth of the difference per frame: a held 0.016 meeting a frame of 0.036
    // becomes 0.018. Unscaled time keeps the reading independent of the time scale.
    if (displayFPS) deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f;
}

void CameraMaster::onInterface() {
    // The second test also protects the divisions by deltaTime, which is 0 until onFrame has fed
    // it.
    if (!displayFPS || deltaTime <= 0) return;
    const Input& in = world().input();
    // Text height is two percent of the screen height in whole pixels: 1920 gives 38.
    const int h = (2 * in.screenHeight()) / 100;
    const float w = static_cast<float>(in.screenWidth());
    const GuiStyle style{h, Color{0, 1, 0, 1}, TextAnchor::UpperLeft};
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
    gui::label(world(), {0, 0, w, static_cast<float>(h)}, text, style);
    if (time().time <= 3) return;
    lowestFPS = std::min(lowestFPS, 1.0f / deltaTime);
    std::snprintf(text, sizeof text, "Lowest FPS: %g", lowestFPS);
    gui::label(world(), {0, 40, w, static_cast<float>(h)}, text, style);
}

// Values are held to 0..2, so 5 becomes 2 and -1 becomes 0, each with a log line.
void CameraMaster::Shake(int value) {
    if (settingUp(time())) return;
    if (value > 2) {
        world().log().write("Warning, shake integer too high");
        value = 2;
    } else if (value < 0) {
        world().log().write("Warning, shake integer too low");
        value = 0;
    }
    if (shakeAnim) shakeAnim->setInteger("Shake", value);
}

void CameraMaster::Impact() {
    if (settingUp(time())) return;
    startSequence(ImpactPulse());
}

// The flag is raised for a tenth of a second and dropped again, so one call gives a pulse and not
// a lasting state.
Sequence CameraMaster::ImpactPulse() {
    if (shakeAnim) shakeAnim->setBool("Impact", true);
    co_await waitSeconds(0.1);
    if (shakeAnim) shakeAnim->setBool("Impact", false);
}

void CameraMaster::reportState(nlohmann::ordered_json& entry) const {
    entry = {{"position", currentPosition}, {"moving", positionLerp.useLerp}};
    // Where the pivot is, in hundredths: the position index alone says nothing of the move.
    if (camCenter) {
        nlohmann::ordered_json at = nlohmann::ordered_json::array();
        const Vec3 c = camCenter->position();
        // Adding 0.0 turns a negative zero into a plain one: -0.001 rounds to -0.0 and is reported
        // as 0.0.
        for (const float v : {c.x, c.y, c.z})
            at.push_back(std::round(static_cast<double>(v) * 100.0) / 100.0 + 0.0);
        entry["center"] = at;
    }
}

void CameraMaster::onDestroy() {
    // The test keeps a newer rig registered when an older one is destroyed after it.
    if (Instance.get() == this) Instance = nullptr;
}

void CameraShaker::Shake(int value) {
    if (CameraMaster* m = CameraMaster::Instance.get()) m->Shake(value);
}

void CameraShaker::Impact() {
    if (CameraMaster* m = CameraMaster::Instance.get()) m->Impact();
}

}  // namespace sl
