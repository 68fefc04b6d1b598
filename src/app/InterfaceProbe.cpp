/*
 * Takes a snapshot of a level's interface as one ordered JSON object, read from the CameraUI
 * singleton, the player manager and objects found in the world. CameraUI decides whether there is
 * anything to report: without one in this world the result is null. The message on screen then
 * steers several later fields, so the speech and the counter are filled only for a message of the
 * matching type.
 */
#include "app/InterfaceProbe.h"

#include "board/Waypoint.h"
#include "characters/Player.h"
#include "effects/ObjectPooler.h"
#include "flow/GameManager.h"
#include "input/PlayerManager.h"
#include "input/TapToSelect.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/CameraUI.h"
#include "ui/TutorialMessage.h"
#include "ui/UIFollowObject.h"
#include "ui/UIMessage.h"
#include "ui/UI_Collectable.h"

namespace sl {

namespace {
using Probe = nlohmann::ordered_json;

template <class E>
Probe nameOf(const World& world, E value) {
    // An enum missing from the registry is written as its number in text form, so the field is a
    // string either way.
    const EnumInfo* e = world.registry().findEnum(typeid(E));
    return e ? e->nameOf(static_cast<int>(value)) : std::to_string(static_cast<int>(value));
}
}  // namespace

Probe interfaceProbe(World& world) {
    CameraUI* ui = CameraUI::Instance.get();
    // Instance is shared by all worlds in the process, so a CameraUI that belongs to another world
    // counts as none.
    if (!ui || &ui->world() != &world) return nullptr;
    Probe out;
    out["screen"] = nameOf(world, ui->UIState);
    const GameManager* game = GameManager::Instance.get();
    out["paused"] = game && game->Pause();
    out["undo"] = ui->undoButton ? Probe(ui->undoButton->interactable) : Probe();
    out["forceUndo"] = ui->ForceUndo();
    const PlayerManager* pm = PlayerManager::Instance.get();
    // A manager of another world is dropped here, which turns both move fields to null and leaves
    // canSwitch empty.
    if (pm && &pm->world() != &world) pm = nullptr;
    out["canMove"] = pm ? Probe(pm->popup_canMovePlayers) : Probe();
    out["checkpointCanMove"] = pm ? Probe(pm->checkpoint_canMovePlayers) : Probe();
    Probe canSwitch = Probe::array();
    // Bit n stands for character n, and bit 0 is not read: a value of 10 is binary 1010 and yields
    // [1, 3].
    if (pm)
        for (int n = 1; n <= 3; ++n)
            if ((static_cast<int>(pm->popup_canSwitchPlayers) & (1 << n)) != 0)
                canSwitch.push_back(n);
    out["canSwitch"] = canSwitch;
    const UIMessage* m = ui->CurrentMessage();
    out["message"] = m ? Probe(m->gameObject().name()) : Probe();
    out["messageType"] = m ? nameOf(world, m->messageType) : Probe();
    out["typing"] = ui->Typing();
    const Text* speech = ui->chatText.get();
    const bool chat = m && m->messageType == UIMessage::MessageTypes::Chat && speech;
    // Counts decoded characters, not bytes, because maxVisibleCharacters is compared with it; a
    // two-byte é adds one.
    const int length = speech ? static_cast<int>(decodeUtf8(speech->text).size()) : 0;
    // A negative limit means the whole speech is visible. For 12 characters, limits of -1, 5 and
    // 20 give 12, 5 and 12.
    out["shown"] = chat ? Probe(speech->maxVisibleCharacters < 0
                                    ? length
                                    : std::min(speech->maxVisibleCharacters, length))
                        : Probe();
    out["speaker"] = chat && ui->nameText ? Probe(ui->nameText->text) : Probe();
    out["speakerColor"] = chat && ui->nameText ? Probe(toHex(ui->nameText->color)) : Probe();
    out["speech"] = chat ? Probe(speech->text) : Probe();
    Probe queue = Probe::array();
    for (const Ref<UIMessage>& q : ui->messages)
        if (q) queue.push_back(q->gameObject().name());
    out["queue"] = queue;
    const UIFollowObject* bubble = ui->CurrentBubble();
    const Transform* followed = bubble ? bubble->FollowObject() : nullptr;
    const GameObject* speaker = nullptr;
    // A bubble may follow a part inside a character, so the Player above it is looked up and its
    // name preferred.
    if (followed)
        if (const Player* p = followed->gameObject().getComponentInParent<Player>(true))
            speaker = &p->gameObject();
    // Null is for no bubble or a hidden one, an empty string for a visible bubble that follows
    // nothing.
    out["bubble"] = bubble && bubble->gameObject().activeInHierarchy()
                        ? Probe(speaker    ? speaker->name()
                                : followed ? followed->gameObject().name()
                                           : "")
                        : Probe();
    const bool counter = ui->collectableWindow && ui->collectableWindow->activeInHierarchy() && m &&
                         m->messageType == UIMessage::MessageTypes::Collectable;
    out["counter"] =
        counter && ui->collectableCountText ? Probe(ui->collectableCountText->text) : Probe();
    Probe overlays = Probe::array();
    for (const TutorialMessage* t : world.findObjectsOfType<TutorialMessage>())
        overlays.push_back(t->gameObject().name());
    out["overlays"] = overlays;
    Probe hints = Probe::array();
    for (const TapToSelect* h : world.findObjectsOfType<TapToSelect>())
        if (h->followObject) {
            const Player* p = h->followObject->gameObject().getComponentInParent<Player>(true);
            hints.push_back(p ? p->gameObject().name() : h->followObject->gameObject().name());
        }
    out["hints"] = hints;
    Probe gems = Probe::array();
    for (const Ref<UI_Collectable>& g : ui->inGameCollectables) {
        // Inactive entries are left out, so positions in the list can differ from those in
        // inGameCollectables.
        if (!g || !g->gameObject().activeInHierarchy()) continue;
        const Animator* a = g->anim.get();
        gems.push_back(
            {{"visible", g->visible},
             {"found", a && (a->getBool("Collected") || a->getBool("CollectedOnLoad"))}});
    }
    out["gems"] = gems;
    // The level's title and closing fade: the state its animation is in.
    out["level"] = ui->level ? Probe(ui->level->currentStateName()) : Probe();
    // Glows over pressed door pads: what each one shown follows.
    Probe glows = Probe::array();
    if (const ObjectPooler* pool = ui->doorGlows.get())
        for (const Ref<GameObject>& o : pool->pooledObjects) {
            const UIFollowObject* glow = o ? o->getComponent<UIFollowObject>() : nullptr;
            // The pool may hold objects that are not in use, so just active glows with a target
            // are reported.
            if (!glow || !o->activeInHierarchy() || !glow->FollowObject()) continue;
            const GameObject& f = glow->FollowObject()->gameObject();
            // The followed object is taken to be a child of the pad; a root object stands for
            // itself.
            const GameObject* pad = f.parent() ? f.parent() : &f;
            glows.push_back({{"follows", pad->name()},
                             {"active", !glow->animator || glow->animator->getBool("Active")}});
        }
    out["glows"] = glows;
    return out;
}

}  // namespace sl
