// The intro before the first level: a story the player scrolls through (Parallax); at its end a
// tap on the door opens it, the scene fades and the first level loads. The scene's animations
// call these operations.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class Registry;
void registerFlowStoryTypes(Registry& r);

class Intro : public Component {
private:
    std::string swellSound;
    bool swellPlayed = false;

public:
    Ref<Animator> masterAnimator;
    Ref<Animator> fadeAnimator;

    void DoorButtonPressed();
    void ToggleFade();
    void LoadLevel();
    void ProgressMusic();

private:
    friend void registerFlowStoryTypes(Registry& r);
};

}  // namespace sl
