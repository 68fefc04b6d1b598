// The outro after the last level of world 1: the player scrolls up to the guardian; a tap on it
// wakes it (glow, boom, shaking, victory), the song fades and the win screen loads. The scene's
// animations call these operations and drive Shake.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class Registry;
void registerFlowStoryTypes(Registry& r);

class Outro : public Component {
public:
    Ref<Animator> masterAnimator;
    Ref<Animator> glowAnimator;
    Ref<Animator> fadeAnimator;

private:
    std::string boomSound;
    std::string whoa;
    bool playedWhoa = false;
    bool startedVictory = false;
    Ref<GameObject> victorySound;  // plays the victory sound when shown

public:
    float Shake = 0;  // 0..1, the weight of the master animator's shaking layer

    void PlayWhoa();
    void StartVictory();
    void NextLayer();
    void PreviousLayer();
    void PlayBoom();
    void VessikPressed();
    void ToggleFade();
    void LoadCredits();

    void onFrame() override;

private:
    friend void registerFlowStoryTypes(Registry& r);
};

}  // namespace sl
