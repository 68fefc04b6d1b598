// A world's label in the menu: its text and whether it is open. It has no behaviour.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Text;

class WorldButton : public Component {
public:
    Ref<Text> WorldText;
    int unlocked = 0;
};

}  // namespace sl
