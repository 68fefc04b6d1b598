// Receives the events the character model's clips fire at set frames: footsteps, hop and
// balance sounds, the lever pull, and the start and end of a boost.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class AudioManager;
class Player;

class PlayerAnimationEvents : public Component {
public:
    Ref<Player> player;
    Ref<AudioManager> audioManager;
    std::string footstepStone;
    std::string footstepWood;
    std::string footstepSnow;
    std::string footstepLaser;
    std::string characterHit;
    std::string loseBalance;
    std::string hop;

    void onFirstFrame() override;

    void PlayFootstep();
    void PlayHop();
    void PlayLoseBalance();
    void PlaySoundEffect(std::string effect);
    void TriggerLever();
    void BoostedOn();
    void BoostedOff();
    void BoosterLockOff();
    void DisableButtonPress();

private:
    void Play(const std::string& path);
};

}  // namespace sl
