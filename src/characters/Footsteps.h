// A second footstep player: a positional sound event with the surface as its parameters.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class EventInstance;
class Player;

class Footsteps : public Component {
public:
    Ref<Player> myPlayer;
    std::string m_EventPath;
    float m_Wood = 0;
    float m_Stone = 0;

    void onFirstFrame() override;
    void PlayFootstepSound();
    void SetParameter(EventInstance& e, const std::string& name, float value);
};

}  // namespace sl
