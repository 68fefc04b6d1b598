// A character's colour object under the colour manager. So far: the controller that receives
// the selection from the player manager.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;

class PlayerColors : public Component {
public:
    Ref<Animator> anim;  // receives the bool "Selected"
};

}  // namespace sl
