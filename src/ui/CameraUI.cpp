/*
 * Runs the in-level interface as two state machines that meet in onFrame. The first switches menu
 * screens: the int overload of ChangeUIState adjusts the request and the enum overload carries it
 * out. The second works through the message queue: AddMessage appends, onFrame waits out the
 * head's appear delay, ShowMessage puts it up, and a set dismiss flag leads after another delay to
 * MessageEndActions, which removes it. ClearCurrentMessage closes the shown message, which may
 * already have left the queue. Showing a message, and closing one with none to follow, also sets
 * what the player may move and select.
 */
#include "ui/CameraUI.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "characters/Player.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "effects/ObjectPooler.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "input/PlayerColors.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenery/ColorManager.h"
#include "ui/LanguageManager.h"
#include "ui/TutorialMessage.h"
#include "ui/UIFollowObject.h"
#include "ui/UIMessage.h"
#include "ui/UI_Collectable.h"

namespace sl {

Ref<CameraUI> CameraUI::Instance;

namespace {

constexpr float kRevealRate = 25.0f;   // characters a second
constexpr double kTypingDelay = 0.3;   // seconds before the first character shows
constexpr double kReadingTime = 0.15;  // seconds a character to read
constexpr double kInputDelay = 0.15;   // seconds after closing the menu before taps count
// Seconds during which moving and switching are both blocked before a message's new permissions
// apply.
constexpr float kPermissionWait = 0.25f;

// The screens that a second request for the same screen closes again, back to the pocket menu.
bool closesItsOwnScreen(CameraUI::UIStates s) {
    using S = CameraUI::UIStates;
    return s == S::mainSettings || s == S::colorBlind || s == S::pocketMenu_Audio ||
           s == S::pocketMenu_MainMenuConfirm;
}

// Gives nullptr for a number below 1, one past the end of the table or an empty slot, so callers
// can pass a message's player number unchecked. Slot 0 is not used.
const PlayerColors::ColorProfile* profileOf(int player) {
    const ColorManager* colors = ColorManager::Instance.get();
    if (!colors || player < 1 || static_cast<size_t>(player) >= colors->playerColors.size())
        return nullptr;
    const PlayerColors* pc = colors->playerColors[static_cast<size_t>(player)].get();
    return pc ? &pc->CurrentProfile() : nullptr;
}

const LevelManager::Level* currentLevel() {
    LevelManager* catalogue = LevelManager::Instance.get();
    return catalogue ? catalogue->CurrentLevel() : nullptr;
}

}  // namespace

bool CameraUI::AllowInGameInput() const {
    return UIState == UIStates::inGame && time().time > allowableInputTime;
}

UIMessage* CameraUI::CurrentMessage() const {
    return currentMessage.get();
}

UIFollowObject* CameraUI::CurrentBubble() const {
    return currentBubble.get();
}

void CameraUI::onCreate() {
    Instance = this;
}

void CameraUI::onDestroy() {
    // Cleared only if it still points here, so an old object destroyed after its successor was
    // created does not wipe out the successor's entry.
    if (Instance.get() == this) Instance = nullptr;
}

void CameraUI::onFirstFrame() {
    ShowColorblindPics();
    if (const LanguageManager* languages = LanguageManager::Instance.get())
        if (const Language* l = languages->current())
            for (Text* t : {nameText.get(), chatText.get()}) {
                if (!t) continue;
                if (l->mainGlyphFont) t->font = l->mainGlyphFont;
                // Scales the size in place, so a second run would multiply it again. The result is
                // a whole number: 36 at a multiplier of 1.1 is 39.6 and becomes 40.
                t->fontSize =
                    static_cast<float>(roundHalfEven(t->fontSize * l->adjustMainFontSize));
                t->maxSize = static_cast<float>(roundHalfEven(t->maxSize * l->adjustMainFontSize));
            }
    if (const AudioManager* audio = AudioManager::Instance.get()) {
        // Set without notification, so that placing the slider does not count as the player
        // changing the volume.
        if (MusicSlider) MusicSlider->setValueWithoutNotify(audio->MusicVolume());
        if (SoundFXSlider) SoundFXSlider->setValueWithoutNotify(audio->SoundFXVolume());
    }
    UpdateCollectables();
}

void CameraUI::ShowColorblindPics() {
    for (size_t i = 1; i < ColorblindPics.size(); ++i) {
        Image* pic = ColorblindPics[i].get();
        const PlayerColors::ColorProfile* p = profileOf(static_cast<int>(i));
        if (!pic || !p) continue;
        if (p->profilePic)
            pic->sprite = p->profilePic;
        else
            pic->color = p->player;  // without a portrait the swatch shows the chosen colour
    }
}

// Screens.

void CameraUI::ChangeUIState(int target) {
    UIStates t = static_cast<UIStates>(target);
    // The toggle comes first, so its result also passes the test for a forced undo. A request for
    // 4 while in 4 becomes 3, and with forceUndo set it then becomes 6.
    if (t == UIState && closesItsOwnScreen(t)) t = UIStates::pocketMenu;
    if (forceUndo && (t == UIStates::pocketMenu || t == UIStates::inGame))
        t = UIStates::pocketMenu_HighlighUndo;
    ChangeUIState(t);
}

// Makes the switch exactly as asked, without the toggle and the forced undo of the int overload.
// Asking for the current state does nothing, so no sound or message repeats.
void CameraUI::ChangeUIState(UIStates target) {
    if (target == UIState) return;
    const UIStates from = UIState;
    // Leaving the highlight takes its message down, except on the way to the colour page.
    if (from == UIStates::pocketMenu_HighlighUndo && target != UIStates::colorBlind && undoMessage)
        undoMessage->Dismiss();
    UIState = target;
    // The enum's numbers reach the animator here and come in from the controls through the int
    // overload, so renumbering a state breaks both.
    if (pocketMenuAnim) pocketMenuAnim->setInteger("MenuState", static_cast<int>(target));
    GameManager* game = GameManager::Instance.get();
    // Set on every switch, so going from settings or colours to any other screen ends the pause.
    const bool pause = target == UIStates::mainSettings || target == UIStates::colorBlind;
    if (game) game->setPause(pause);
    switch (target) {
        case UIStates::inGame:
            allowableInputTime = time().time + kInputDelay;
            PlaySound(closePocketMenu);
            HideCollectables();
            break;
        case UIStates::mainSettings:
        case UIStates::colorBlind:
            break;
        case UIStates::pocketMenu:
            if (from == UIStates::inGame) PlaySound(openPocketMenu);
            UpdateCollectables();
            break;
        case UIStates::pocketMenu_Audio:
        case UIStates::pocketMenu_MainMenuConfirm:
            HideCollectables();
            break;
        case UIStates::pocketMenu_HighlighUndo:
            HideCollectables();
            if (undoMessage) undoMessage->Show();
            break;
    }
}

void CameraUI::ForceUndo(bool value) {
    // The flag must change before the switch, because the int overload reads it: were it still
    // true on release, the request for inGame would be turned back into the highlight. On other
    // screens only the flag changes, and it takes effect at the next request through that overload
    // for the pocket menu or the game.
    forceUndo = value;
    if (value && (UIState == UIStates::pocketMenu || UIState == UIStates::inGame))
        ChangeUIState(static_cast<int>(UIStates::pocketMenu_HighlighUndo));
    else if (!value && UIState == UIStates::pocketMenu_HighlighUndo)
        ChangeUIState(static_cast<int>(UIStates::inGame));
}

// Controls.

void CameraUI::LoadRestorePoint() {
    CheckpointManager* cm = CheckpointManager::Instance.get();
    Checkpoint* c = cm ? cm->CurrentCheckpoint() : nullptr;
    if (!c) return;
    c->LoadRestorePoint();
    PlaySound(undoSound);
    // Counted after the load. The control stays usable only while more than one restore point is
    // left; with a single one it is switched off.
    if (undoButton) undoButton->interactable = c->restorePoints.size() > 1;
}

void CameraUI::UndoInteractable(bool value) {
    if (undoButton) undoButton->interactable = value;
}

void CameraUI::LinkPressed(std::string link) {
    world().system<Device>().openAddress(link);
}

void CameraUI::UpdateMusicVolume() {
    if (AudioManager* audio = AudioManager::Instance.get(); audio && MusicSlider)
        audio->setMusicVolume(MusicSlider->value());
}

void CameraUI::UpdateSoundFXVolume() {
    if (AudioManager* audio = AudioManager::Instance.get(); audio && SoundFXSlider)
        audio->setSoundFXVolume(SoundFXSlider->value());
}

void CameraUI::LoadNextLevel() {
    if (GameManager* game = GameManager::Instance.get()) game->LevelComplete();
}

void CameraUI::RestartLevel(int fromStart) {
    if (GameManager* game = GameManager::Instance.get()) game->RestartLevel(fromStart != 0);
}

void CameraUI::LoadMainMenu() {
    if (GameManager* game = GameManager::Instance.get()) game->LoadMainMenu();
}

void CameraUI::NextColorProfile(int playerNumber) {
    if (ColorManager* colors = ColorManager::Instance.get()) colors->NextColorProfile(playerNumber);
    // Redrawn at once so the colour page shows the new profile.
    ShowColorblindPics();
}

void CameraUI::PlaySound(const std::string& path) const {
    // An empty path means that no sound is set for this event.
    if (path.empty()) return;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySoundEffect(path);
}

// Collectables.

void CameraUI::UpdateCollectables() {
    const LevelManager::Level* l = currentLevel();
    // Without a current level the count is 0, which switches all the icons off.
    const size_t flags = l ? l->collectablesFound.size() : 0;
    for (size_t i = 0; i < inGameCollectables.size(); ++i) {
        UI_Collectable* icon = inGameCollectables[i].get();
        if (!icon) continue;
        // The level decides how many icons are in use: with 5 icons and 3 flags, icons 0 to 2 show
        // their state and 3 and 4 are deactivated.
        if (i < flags) {
            icon->gameObject().setActive(true);
            icon->Collected(l->collectablesFound[i]);
        } else {
            icon->gameObject().setActive(false);
        }
    }
}

void CameraUI::HideCollectables() {
    const LevelManager::Level* l = currentLevel();
    const size_t flags = l ? l->collectablesFound.size() : 0;
    // Icons past the level's count are left alone, since UpdateCollectables deactivates them.
    for (size_t i = 0; i < inGameCollectables.size() && i < flags; ++i)
        if (UI_Collectable* icon = inGameCollectables[i].get()) icon->Visible(false);
}

// The message queue.

void CameraUI::AddMessage(UIMessage* message) {
    // Only queues the message; onFrame shows it when it reaches the front and its delay has
    // passed.
    if (message) messages.emplace_back(message);
}

void CameraUI::onFrame() {
    const Input& input = world().input();
    if (input.keyPressed(Key::Escape)) {
        switch (UIState) {
            case UIStates::inGame:
                ChangeUIState(UIStates::pocketMenu_MainMenuConfirm);
                break;
            case UIStates::mainSettings:
                ChangeUIState(UIStates::inGame);
                break;
            case UIStates::colorBlind:
                ChangeUIState(UIStates::mainSettings);
                break;
            case UIStates::pocketMenu:
            case UIStates::pocketMenu_Audio:
            case UIStates::pocketMenu_MainMenuConfirm:
                ChangeUIState(UIStates::inGame);
                break;
            // Escape does not leave the undo highlight.
            case UIStates::pocketMenu_HighlighUndo:
                break;
        }
    } else if (UIState == UIStates::pocketMenu_MainMenuConfirm &&
               (input.keyPressed(Key::Enter) || input.keyPressed(Key::Return))) {
        // Enter answers the question on the desktop as its confirm control does.
        LoadMainMenu();
        // Returning here keeps the same key press from also skipping a message below.
        return;
    }
    // Entries whose message went away with its object are dropped.
    while (!messages.empty() && !messages.front())
        messages.erase(messages.begin());
    if (messages.empty()) return;
    if (input.keyPressed(Key::Enter) || input.keyPressed(Key::Return)) SkipButtonPressed();
    UIMessage& head = *messages.front();
    appearDelayTimer += time().deltaTime;
    // The timer restarts at 0 whenever MessageEndActions removes a head, so each delay counts from
    // the moment the message reaches the front. It keeps growing afterwards, so this test goes on
    // passing while the message is up.
    if (!(appearDelayTimer > head.appearDelay)) return;
    // Lets each head be shown once; MessageEndActions sets the flag again. A previous message that
    // was left up for a direct change is closed here, just before the new one takes its place.
    if (appearDelaySetOnce) {
        appearDelaySetOnce = false;
        ClearCurrentMessage();
        ShowMessage();
    }
    UIMessage* current = currentMessage.get();
    if (!current) return;
    const double now = time().time;
    if (typing) {
        if (now > typingPopUpDelay) {
            current->StartSoundEffect();
            wordRevealTimeElapsed += time().deltaTime;
            // After 0.5 seconds of typing, 0.5 * 25 = 12.5 rounds to the even 12 characters.
            const int shown = roundHalfEven(wordRevealTimeElapsed * kRevealRate);
            // Strictly greater, so the full count can still be shown as a number; past it the
            // limit becomes -1, as after a skip.
            if (shown > messageCharacterCount) {
                typing = false;
                if (chatText) chatText->maxVisibleCharacters = -1;
            } else if (chatText) {
                chatText->maxVisibleCharacters = shown;
            }
        } else if (chatText) {
            chatText->maxVisibleCharacters = 0;
        }
    }
    if (current->dismissAfterTime && now > popUpTime) current->dismiss = true;
    // The flag may come from the time limit above, from a skip or from outside. The message stays
    // until dismissDelay has also passed.
    if (current->dismiss) {
        dismissDelayTimer += time().deltaTime;
        if (dismissDelayTimer > current->dismissDelay) MessageEndActions();
    }
}

std::string CameraUI::Localised(const std::string& key) const {
    const LanguageManager* languages = LanguageManager::Instance.get();
    // Without a language manager the key itself serves as the text.
    return languages ? languages->GetLocalizedValue(key) : key;
}

int CameraUI::LocalisedLength(const std::string& text) const {
    // Counts decoded characters rather than bytes, so "Grün" is 4 although it takes 5 bytes in
    // UTF-8. Typing speed and reading time both depend on this.
    return static_cast<int>(decodeUtf8(text).size());
}

void CameraUI::ShowMessage() {
    // The queue must not be empty and its front must be alive; onFrame makes sure of both before
    // calling.
    currentMessage = messages.front();
    UIMessage& m = *currentMessage;
    if (popupAnim) popupAnim->setBool("ShowPopup", true);
    const double now = time().time;
    switch (m.messageType) {
        case UIMessage::MessageTypes::Chat: {
            const PlayerManager* pm = PlayerManager::Instance.get();
            // Characters are numbered 1 to 3; any other number leaves the message without a
            // speaker.
            const Player* speaker = pm && m.player >= 1 && m.player <= 3
                                        ? pm->player[static_cast<size_t>(m.player)].get()
                                        : nullptr;
            // A bubble that is still active is kept, so consecutive lines of one character share
            // it. ClearCurrentMessage has already released it if the speaker changed.
            if (!currentBubble || !currentBubble->gameObject().activeSelf()) {
                currentBubble = nullptr;
                if (GameObject* o = chatBubblePool ? chatBubblePool->GetPooledObject() : nullptr)
                    if (UIFollowObject* bubble = o->getComponent<UIFollowObject>()) {
                        // Follows the speaker's head, or the whole character if it has no head
                        // joint, or nothing without a speaker.
                        bubble->FollowObject(speaker && speaker->headJoint
                                                 ? speaker->headJoint.get()
                                                 : (speaker ? &speaker->transform() : nullptr));
                        o->setActive(true);
                        if (bubble->animator) bubble->animator->setBool("Active", true);
                        currentBubble = bubble;
                    }
            }
            const PlayerColors::ColorProfile* profile = profileOf(m.player);
            if (chatSprite && profile && profile->profilePic)
                chatSprite->sprite = profile->profilePic;
            if (nameText) {
                nameText->text = Localised("Player" + std::to_string(m.player));
                if (profile) nameText->color = profile->GUI;
            }
            if (chatWindow) chatWindow->setActive(true);
            if (collectableWindow) collectableWindow->setActive(false);
            typing = true;
            typingPopUpDelay = now + kTypingDelay;
            currentChatText = Localised(m.messageKey);
            messageCharacterCount = LocalisedLength(currentChatText);
            // Reading time counts from now and includes the typing: 40 characters give 40 * 0.15 +
            // 0.3 = 6.3 seconds, of which the typing ends after about 1.9. It matters only to
            // messages with dismissAfterTime.
            popUpTime = now + messageCharacterCount * kReadingTime + kTypingDelay;
            if (chatText) {
                chatText->text = currentChatText;
                chatText->maxVisibleCharacters = 0;
            }
            wordRevealTimeElapsed = 0;
            break;
        }
        case UIMessage::MessageTypes::Hint:
            if (chatWindow) chatWindow->setActive(false);
            if (collectableWindow) collectableWindow->setActive(false);
            break;
        case UIMessage::MessageTypes::Collectable: {
            if (chatWindow) chatWindow->setActive(false);
            if (collectableWindow) collectableWindow->setActive(true);
            const LevelManager::Level* l = currentLevel();
            int found = 0, all = 0;
            if (l)
                for (const bool f : l->collectablesFound) {
                    ++all;
                    found += f ? 1 : 0;
                }
            // With 2 of 3 found this reads "2/3 " followed by the translated word.
            if (collectableCountText)
                collectableCountText->text =
                    std::to_string(found) + "/" + std::to_string(all) + " " + Localised("Found");
            break;
        }
        case UIMessage::MessageTypes::Tutorial:
            // Takes back the popup opened above for all types, since a tutorial message does not
            // use it.
            if (popupAnim) popupAnim->setBool("ShowPopup", false);
            break;
    }
    m.OnScreen(true);
    ChangePermissions(m.canMovePlayersWhileActive, m.canSwitchPlayersWhileActive);
}

void CameraUI::SkipButtonPressed() {
    if (messages.empty() || !currentMessage || !currentMessage->OnScreen()) return;
    UIMessage& m = *currentMessage;
    // The first press completes the text and the next one dismisses the message.
    if (m.messageType == UIMessage::MessageTypes::Chat && typing) {
        typing = false;
        if (chatText) chatText->maxVisibleCharacters = -1;
        return;
    }
    if (m.messageType == UIMessage::MessageTypes::Tutorial) return;
    // Only marks the message; onFrame still waits for dismissDelay and then removes it.
    if (messages.front()) messages.front()->dismiss = true;
}

void CameraUI::MessageEndActions() {
    UIMessage* current = currentMessage.get();
    if (popupAnim && !(current && current->messageType == UIMessage::MessageTypes::Tutorial))
        popupAnim->setTrigger("NextPopup");
    // With no successor the message closes now. With a delayed successor the popup is hidden too,
    // so it does not stand open during the wait. With an undelayed one the message stays current
    // until onFrame replaces it, and the popup stays open in between.
    if (messages.size() < 2) {
        ClearCurrentMessage();
    } else if (messages[1] && messages[1]->appearDelay > 0) {
        if (popupAnim) popupAnim->setBool("ShowPopup", false);
        ClearCurrentMessage();
    }
    // Prepares the timers and the flag for the next head, and so must happen each time the front
    // is removed.
    appearDelaySetOnce = true;
    appearDelayTimer = 0;
    dismissDelayTimer = 0;
    if (!messages.empty()) messages.erase(messages.begin());
}

void CameraUI::ClearCurrentMessage() {
    UIMessage* current = currentMessage.get();
    if (!current) return;
    UIMessage* next = nullptr;
    // Looks for any live message other than the current one, so it works whether or not the
    // current one has been erased from the queue.
    for (const Ref<UIMessage>& m : messages)
        if (m && m.get() != current) {
            next = m.get();
            break;
        }
    if (next) {
        current->StopSoundEffect();
        // The bubble survives if the next message has the same player number.
        if (currentBubble && next->player != current->player) ReleaseBubble();
    } else {
        if (popupAnim) popupAnim->setBool("ShowPopup", false);
        // The permissions for closing apply only when nothing else is queued; otherwise the next
        // message sets its own when shown.
        ChangePermissions(current->canMovePlayersOnClose, current->canSwitchPlayersOnClose);
        if (currentBubble) ReleaseBubble();
    }
    current->OnScreen(false);
    currentMessage = nullptr;
}

void CameraUI::ReleaseBubble() {
    if (UIFollowObject* bubble = currentBubble.get())
        if (bubble->animator) bubble->animator->setBool("Active", false);
    // Forgetting the bubble makes the next chat message fetch one from the pool.
    currentBubble = nullptr;
}

void CameraUI::ChangePermissions(bool canMove, Players canSwitch) {
    // Stops a wait still in progress, which would otherwise overwrite the newer permissions when
    // it ended.
    stopSequence(waitAndChange);
    waitAndChange = startSequence(WaitAndChangePermissions(canMove, canSwitch));
}

// Blocks moving and switching at once, then grants the new permissions after 0.25 seconds.
Sequence CameraUI::WaitAndChangePermissions(bool canMove, Players canSwitch) {
    if (PlayerManager* pm = PlayerManager::Instance.get()) {
        pm->popup_canMovePlayers = false;
        pm->popup_canSwitchPlayers = static_cast<Players>(0);
    }
    co_await waitSeconds(kPermissionWait);
    // Looked up again, because the manager may have gone during the wait.
    if (PlayerManager* pm = PlayerManager::Instance.get()) {
        pm->playerHit = nullptr;
        pm->popup_canMovePlayers = canMove;
        pm->popup_canSwitchPlayers = canSwitch;
    }
}

}  // namespace sl
