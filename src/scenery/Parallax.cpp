// The story scenes' timeline drag.
#include "scenery/Parallax.h"

#include <algorithm>
#include <cmath>

#include "flow/Intro.h"
#include "flow/Outro.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/ui/UiSystem.h"

namespace sl {

namespace {
// A drag of 1000 pixels moves the timeline by 0.06 with touch and by 0.3 with the mouse.
constexpr float touchFactor = 0.00006f, mouseFactor = 0.0003f;  // timeline per pixel dragged
constexpr float glideFactor = 0.0018f;  // timeline per pixel per frame of release speed
constexpr float glideTimeFactor = 0.025f;
}  // namespace

// Anything at or past the end becomes 1 itself, which is what lets onFrame and EndDrag compare
// with 1.0f exactly. The value is kept even when there is no animator.
void Parallax::setAnimTime(float v) {
    animTime = std::clamp(v, 0.0f, 1.0f);
    if (Animator* a = animator.get()) a->setFloat("time", animTime);
}

void Parallax::setStopLerp(float v) {
    stopLerp = std::clamp(v, 0.0f, 1.0f);
}

void Parallax::onFirstFrame() {
    // The animator is looked for on the topmost ancestor, however deep this component sits.
    Transform* root = &transform();
    while (root->parent())
        root = root->parent();
    animator = root->gameObject().getComponent<Animator>();
    previousVelocityCount = 4;
    previousY = 0;
    ResetVelocity();
}

void Parallax::ResetVelocity() {
    previousVelocity.assign(static_cast<size_t>(std::max(previousVelocityCount, 0)), 0.0f);
}

// Reads the device that was used last. With touch in use and no finger down, it keeps the last
// known position.
Vec2 Parallax::pointer() {
    const Input& in = world().input();
    if (!useTouch)
        lastPointer_ = in.mousePosition();
    else if (in.touchCount() > 0)
        lastPointer_ = in.touch(0).position;
    return lastPointer_;
}

void Parallax::onFrame() {
    const Input& in = world().input();
    // useTouch is set before StartDrag because pointer() chooses the device by it.
    if (in.mouseButtonDown()) {
        useTouch = false;
        StartDrag();
    }
    if (in.mouseButtonUp()) EndDrag();
    if (in.touchCount() > 0) {
        useTouch = true;
        const Touch& t = in.touch(0);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || t.endPending)
            EndDrag();
        else if (t.phase == TouchPhase::Began)
            StartDrag();
    }
    if (!dragging) {
        if (useLerp) {
            currentLerpTime += time().deltaTime;
            if (currentLerpTime > lerpTime) {
                currentLerpTime = lerpTime;
                useLerp = false;
            }
            // A glide of no length has reached its end.
            const float f = lerpTime > 0 ? currentLerpTime / lerpTime : 1.0f;
            // A sine ease-out: after a third of the time the factor is sin(30 degrees) = 0.5, so
            // half the way is already covered.
            setAnimTime(startLerp + (stopLerp - startLerp) * std::sin(f * kPi * 0.5f));
        }
        // Set only while no drag is on, so a press can open the door only if the timeline was at
        // its end beforehand.
        canOpenDoor = animTime == 1.0f;
        return;
    }
    const float y = pointer().y;
    const float d = touchDownY - y;
    float a = 0;
    // Until the pointer has moved further than minumumDragDistance the timeline stays at
    // startTime. The distance at that moment is then subtracted, so scrolling starts without a
    // jump: crossing at 25 and going on to 125 with the mouse gives 100 * 0.0003 = 0.03.
    if (canScroll) {
        a = (d - scrollModifier) * (useTouch ? touchFactor : mouseFactor);
    } else if (std::fabs(d) > minumumDragDistance) {
        scrollModifier = d;
        canScroll = true;
        canOpenDoor = false;
    }
    setAnimTime(startTime - a);
    if (!previousVelocity.empty()) {
        // Adding one and dropping the oldest keeps the window at the length ResetVelocity gave it.
        previousVelocity.push_back(y - previousY);
        previousVelocity.erase(previousVelocity.begin());
    }
    previousY = y;
}

void Parallax::StartDrag() {
    const Vec2 at = pointer();
    for (GameObject* o : world().system<UiSystem>().raycastAll(at))
        if (o->name() == "Parallax") {
            canScroll = false;
            dragging = true;
            startTime = animTime;
            touchDownY = at.y;
            break;
        }
    ResetVelocity();
}

void Parallax::EndDrag() {
    const Vec2 at = pointer();
    // canOpenDoor is cleared once a drag passes the minimum distance, so a scroll that ends here
    // isn't taken for a tap.
    if (animTime == 1.0f && canOpenDoor) {
        for (GameObject* o : world().system<UiSystem>().raycastAll(at)) {
            if (o->name() == "06-DoorButton" && intro) {
                intro->DoorButtonPressed();
                break;
            }
            if (o->name() == "06-VessikButton" && outro) {
                outro->VessikPressed();
                break;
            }
        }
        // The tap is over: the pointer no longer moves the timeline.
        dragging = false;
        return;
    }
    float sum = 0;
    for (float v : previousVelocity)
        sum += v;
    const float mean =
        previousVelocity.empty() ? 0 : sum / static_cast<float>(previousVelocity.size());
    // A mean of 10 pixels per frame makes the glide aim 10 * 0.0018 = 0.018 of the timeline
    // further on.
    averageVelocity = std::clamp(mean, -maxVelocity, maxVelocity);
    lerpTime = std::fabs(averageVelocity) * glideTimeFactor;
    if (lerpTime > lerpTimes.x) lerpTime = lerpTimes.x;
    if (lerpTime < lerpTimes.y) lerpTime = lerpTimes.y;
    dragging = false;
    useLerp = true;
    startLerp = animTime;
    currentLerpTime = 0;
    // Not clamped: the timeline itself stays in [0, 1].
    stopLerp = animTime + averageVelocity * glideFactor;
}

}  // namespace sl
