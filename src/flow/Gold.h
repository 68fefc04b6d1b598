// The gold ending after the last level of a later world: one fade, then back to the menu.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace sl {

class Animator;
class Registry;
void registerFlowStoryTypes(Registry& r);

class Gold : public Component {
public:
    Ref<Animator> fadeAnimator;

private:
    bool fadeTriggered = false;

public:
    void ToggleFade();
    void LoadCredits();

private:
    friend void registerFlowStoryTypes(Registry& r);
    Sequence FadeThenLoad();
};

}  // namespace sl
