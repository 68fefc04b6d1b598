// One message placed in a level: a character's speech, a hint, the collectable counter or a
// tutorial overlay, with the delays around it and what the player may do while it is up and
// after it closes. The in-game interface plays the queue.
#pragma once

#include <string>
#include <vector>

#include "input/PlayerManager.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/audio/EventInstance.h"

namespace sl {

class BoostChainArrow;
class TutorialMessage;

class UIMessage : public Component {
public:
    enum class MessageTypes { Chat = 0, Hint = 1, Collectable = 2, Tutorial = 4 };

private:
    bool onScreen = false;

public:
    MessageTypes messageType = MessageTypes::Chat;
    int player = 0;
    std::string messageKey;
    Ref<TutorialMessage> tutorialMessage;
    std::vector<Ref<BoostChainArrow>> boostChainArrows;
    bool canMovePlayersWhileActive = false;
    bool canMovePlayersOnClose = true;
    float appearDelay = 0;
    bool dismissAfterTime = false;
    bool dismiss = false;
    float dismissDelay = 0;
    Players canSwitchPlayersWhileActive = Players::All;
    Players canSwitchPlayersOnClose = Players::All;
    bool addedToMessageList = false;
    std::string audioClip;

private:
    EventInstance audioEvent;
    bool audioPlaying = false;

public:
    bool OnScreen() const { return onScreen; }
    // Shows the overlay and the arrows (true) or dismisses them (false).
    void OnScreen(bool value);
    // Queues this message on the scene's interface.
    void AddToMessageList();
    virtual void StartSoundEffect();
    void StopSoundEffect();

    void onDestroy() override;

private:
    bool audioAllowed() const;
};

}  // namespace sl
