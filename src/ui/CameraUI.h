// The interface layer of a level scene: the pocket menu and its screens (settings and colours,
// which pause the game, volumes, the question before the return to the menu, the undo
// highlight), the undo control, the collectable icons, and the queue of on-screen messages with
// the movement and selection permissions they set while up and after they close.
#pragma once

#include <string>
#include <vector>

#include "input/PlayerManager.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace sl {

class Animator;
class Button;
class GameObject;
class Image;
class ObjectPooler;
class Slider;
class Text;
class TutorialMessage;
class UI_Collectable;
class UIFollowObject;
class UIMessage;

class CameraUI : public Component {
public:
    enum class UIStates {
        inGame = 0,
        mainSettings = 1,
        colorBlind = 2,
        pocketMenu = 3,
        pocketMenu_Audio = 4,
        pocketMenu_MainMenuConfirm = 5,
        pocketMenu_HighlighUndo = 6,
    };

    std::vector<Ref<UIMessage>> messages;
    UIStates UIState = UIStates::inGame;
    static Ref<CameraUI> Instance;
    Ref<Animator> pocketMenuAnim;
    Ref<Animator> popupAnim;
    Ref<Animator> level;
    Ref<Button> undoButton;
    Ref<TutorialMessage> undoMessage;
    std::string undoSound, openPocketMenu, closePocketMenu;
    Ref<GameObject> chatWindow;
    Ref<Image> chatSprite;
    Ref<Text> nameText, chatText;
    Ref<GameObject> collectableWindow;
    std::vector<Ref<UI_Collectable>> inGameCollectables;
    Ref<Text> collectableCountText;

private:
    std::string currentChatText;

public:
    Ref<ObjectPooler> doorGlows, tapTargetPool, chatBubblePool;
    std::vector<Ref<Image>> ColorblindPics;  // by character number; 0 holds none

private:
    double popUpTime = 0;
    Ref<UIFollowObject> currentBubble;
    bool typing = false;
    float appearDelayTimer = 0, dismissDelayTimer = 0;
    bool appearDelaySetOnce = true;
    Ref<UIMessage> currentMessage;
    SequenceHandle waitAndChange;

public:
    Ref<Slider> MusicSlider, SoundFXSlider;

private:
    double typingPopUpDelay = 0;
    float wordRevealTimeElapsed = 0;
    int messageCharacterCount = 0;
    bool forceUndo = false;
    double allowableInputTime = 0;

public:
    // False unless in game; then true once the game time is past allowableInputTime.
    bool AllowInGameInput() const;
    bool ForceUndo() const { return forceUndo; }
    void ForceUndo(bool value);

    // Bound to controls.
    void ChangeUIState(int target);
    void SkipButtonPressed();
    void LoadRestorePoint();
    void LinkPressed(std::string link);
    void UpdateMusicVolume();
    void UpdateSoundFXVolume();
    void LoadNextLevel();
    // The pocket menu's restart (1 = from the first stage) and return to the menu, and the colour
    // page's next profile of a character: the controls reach the surviving managers through here.
    void RestartLevel(int fromStart);
    void LoadMainMenu();
    void NextColorProfile(int playerNumber);

    // The direct switch.
    void ChangeUIState(UIStates target);
    void UpdateCollectables();
    void HideCollectables();
    void AddMessage(UIMessage* message);
    // A character's move start makes the undo control unusable, its arrival usable again.
    void UndoInteractable(bool value);

    // What the state probe reports.
    UIMessage* CurrentMessage() const;
    bool Typing() const { return typing; }
    UIFollowObject* CurrentBubble() const;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void ShowMessage();
    void MessageEndActions();
    void ClearCurrentMessage();
    void ChangePermissions(bool canMove, Players canSwitch);
    Sequence WaitAndChangePermissions(bool canMove, Players canSwitch);
    void ReleaseBubble();
    void ShowColorblindPics();
    void PlaySound(const std::string& path) const;
    int LocalisedLength(const std::string& text) const;
    std::string Localised(const std::string& key) const;
};

}  // namespace sl
