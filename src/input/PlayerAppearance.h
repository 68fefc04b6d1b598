// How a character's body is darkened: when it is not the selected character (the selection
// highlight) and while it stands in a portal (the fake lighting). The two fades add up, capped
// at 1, in the float `fadeBlend` of the character's material. SetUpPlayer strips a model
// shared by the three characters down to one character's parts.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Material.h"

namespace sl {

class Animator;

class PlayerAppearance : public Component {
public:
    MaterialPtr playerMaterial;
    std::string fadeBlend = "_Blend";
    bool selected = false;
    Ref<Animator> anim;
    float unselectedFadeAmount = 0.275f;
    bool useLerp_Selection = false;
    float currentLerpTime_Selection = 0;
    float lerpTime_Selection = 0;
    float startingBlend_Selection = 0;
    float targetBlend_Selection = 0;
    float current_FadeValue = 0;
    float fakeLightingFadeAmount = 0.75f;
    bool useLerp_FakeLighting = false;
    float currentLerpTime_FakeLighting = 0;
    float lerpTime_FakeLighting = 0;
    float startBlend_FakeLighting = 0;
    float targetBlend_FakeLighting = 0;
    float current_FakeLightingValue = 0;

    void ToggleSelectionHighlight(bool isSelected, float blendTime);
    void ToggleFakeLighting(bool toDarkness, float blendTime);
    void ResetPlayerAppearance();
    void SetUpPlayer(int pNum);

    void onFrame() override;
};

}  // namespace sl
