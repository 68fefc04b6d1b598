// The level strip's drag: a press on its drag area and a sideways drag move the strip; on
// release it glides so that one level button sits at the centre, the one its release velocity
// picks.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class MainMenuManager;
class RectTransform;
class Registry;
void registerUiTypes(Registry& r);

class ScrollRectSnap : public Component {
public:
    Ref<MainMenuManager> mainMenuManager;
    Ref<RectTransform> panel;   // the strip; its children are the level buttons
    Ref<RectTransform> center;  // its x marks the centre

private:
    Vec3 startLerp{0, 0, 0}, stopLerp{0, 0, 0};
    float currentLerpTime = 0, lerpTime = 0.4f;
    bool dragging = false, useLerp = false;
    std::vector<float> previousVelocity;
    int previousVelocityCount = 4;
    float previousX = 0;
    float averageVelocity = 0;

public:
    Vec2 lerpTimes{0.05f, 0.5f};
    float maxVelocity = 30;

private:
    float anchoredXStart = 0, touchDownX = 0;
    bool activated = false;
    bool useTouch = false;
    bool canScroll = false;
    float minScrollDistance = 20;
    float scrollModifier = 0;
    bool levelSelected = false;

public:
    void StartDrag();
    void EndDrag();
    void ResetVelocity();
    // Ends a drag in progress first; drags are ignored while true.
    void setLevelSelected(bool v);
    bool LevelSelected() const { return levelSelected; }
    bool Dragging() const { return dragging; }
    bool Gliding() const { return useLerp; }

    void onFirstFrame() override;
    void onFrame() override;

private:
    friend void registerUiTypes(Registry& r);
    Vec2 pointer() const;
};

}  // namespace sl
