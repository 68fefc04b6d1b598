/*
 * Switches objects, links and animated parts on or off, each in a sequence of its own, so the
 * delays run side by side instead of adding up. A sequence waits unless told to act at once, then
 * sets its target if the reference still holds one.
 */
#include "mechanisms/LeverControlled.h"

#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace sl {

// Reads the targets themselves, not the last request, so something still waiting for its delay is
// listed in its old state.
void LeverControlled::reportState(nlohmann::ordered_json& entry) const {
    using Json = nlohmann::ordered_json;
    Json on = Json::array(), open = Json::array(), animated = Json::array();
    for (const Ref<GameObject>& o : enableObjects)
        if (o && o->activeSelf()) on.push_back(o->name());
    for (const Ref<Waypoint>& w : enableLinks)
        if (w && w->linkActive) open.push_back(w->gameObject().name());
    for (const ControlledAnimator& a : controlledAnimators)
        if (a.animator && a.animator->getBool("Activate"))
            animated.push_back(a.animator->gameObject().name());
    if (!entry.is_array()) entry = Json::array();
    entry.push_back({{"name", gameObject().name()},
                     {"objects", std::move(on)},
                     {"links", std::move(open)},
                     {"animated", std::move(animated)}});
}

void LeverControlled::Activate(bool immediate, bool on) {
    for (const Ref<GameObject>& o : enableObjects)
        startSequence(EnableGameObject(o, immediate, on));
    for (const Ref<Waypoint>& w : enableLinks)
        startSequence(EnableLink(w, immediate, on));
    for (const ControlledAnimator& a : controlledAnimators)
        startSequence(SetBool(a, immediate, on));
}

// The arguments are taken by value because the sequence goes on after the loop in Activate has
// ended.
Sequence LeverControlled::EnableGameObject(Ref<GameObject> gameObject, bool immediate, bool on) {
    // With an enableDelay of 2, switching on waits 2 seconds and switching off 0.3.
    if (!immediate) co_await waitSeconds(on ? enableDelay : enableDelay * 0.15);
    if (gameObject) gameObject->setActive(on);
}

Sequence LeverControlled::EnableLink(Ref<Waypoint> waypoint, bool immediate, bool on) {
    if (!immediate) co_await waitSeconds(on ? enableDelay : enableDelay * 0.15);
    // Tested after the wait, since the reference may have emptied meanwhile.
    if (waypoint) waypoint->linkActive = on;
}

Sequence LeverControlled::SetBool(ControlledAnimator controlledAnimator, bool immediate, bool on) {
    if (immediate) {
        if (controlledAnimator.animator) {
            controlledAnimator.animator->setBool("Activate", on);
            // Starts the clip at its end, so the part stands finished at once; this path leaves
            // before the sound.
            controlledAnimator.animator->play("Activate", 0, 1.0f);
        }
        co_return;
    }
    co_await waitSeconds(on ? controlledAnimator.delay : controlledAnimator.delay * 0.15);
    if (controlledAnimator.animator) controlledAnimator.animator->setBool("Activate", on);
    // Switching off is silent, as is an entry without a sound.
    if (on && !controlledAnimator.soundEffect.empty() && AudioManager::Instance)
        AudioManager::Instance->PlaySoundEffect(controlledAnimator.soundEffect);
}

}  // namespace sl
