// Plays a sound each time its object is shown (the outro's victory, story accents).
#pragma once

#include <string>

#include "platform/Component.h"

namespace sl {

class SoundOnShow : public Component {
public:
    std::string sound;  // audio event path

    void onEnable() override;
};

}  // namespace sl
