// The story scenes' drag: a vertical drag on the "Parallax" area moves the scene's timeline
// (the root animator's float "time", 0 to 1, against which every layer moves); a release lets it
// glide on with the drag's momentum; a tap at the timeline's end on the intro's door or the
// outro's figure hands over to the scene's controller.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class Intro;
class Outro;
class Registry;
void registerSceneryTypes(Registry& r);

class Parallax : public Component {
public:
    Ref<Animator> animator;

private:
    float animTime = 0;

public:
    bool canOpenDoor = false;
    Ref<Intro> intro;
    Ref<Outro> outro;

private:
    bool dragging = false;
    bool canScroll = false;
    float touchDownY = 0;
    float scrollModifier = 0;
    float startTime = 0;

public:
    float minumumDragDistance = 20;

private:
    bool useTouch = false;
    std::vector<float> previousVelocity;
    int previousVelocityCount = 4;
    float previousY = 0;
    float averageVelocity = 0;

public:
    float maxVelocity = 30;
    Vec2 lerpTimes{0.05f, 0.5f};

private:
    bool useLerp = false;
    float currentLerpTime = 0, lerpTime = 0.4f, startLerp = 0, stopLerp = 0;

public:
    float AnimTime() const { return animTime; }
    // Clamps to [0, 1] and sets the animator's "time".
    void setAnimTime(float v);
    void setStopLerp(float v);
    bool Dragging() const { return dragging; }
    bool Gliding() const { return useLerp; }

    void onFirstFrame() override;
    void onFrame() override;

private:
    friend void registerSceneryTypes(Registry& r);
    void StartDrag();
    void EndDrag();
    void ResetVelocity();
    Vec2 pointer();

    Vec2 lastPointer_{0, 0};
};

}  // namespace sl
