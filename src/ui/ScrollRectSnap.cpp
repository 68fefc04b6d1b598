// The level strip's drag, fling and snap.
#include "ui/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/MainMenuManager.h"

namespace sl {

namespace {
// With these factors, 100 pixels of travel past the drag threshold move the strip 22 units by
// touch and 70 by mouse.
constexpr float touchFactor = 0.22f, mouseFactor = 0.7f;  // strip units per pixel dragged
constexpr float flingFactor = 0.8f;  // strip units projected per pixel per frame at release
constexpr float flingMinimum = 5;    // pixels per frame below which a release is slow
}  // namespace

void ScrollRectSnap::onFirstFrame() {
    // The count must be set before ResetVelocity, which sizes the velocity window from it.
    previousVelocityCount = 4;
    previousX = 0;
    ResetVelocity();
}

Vec2 ScrollRectSnap::pointer() const {
    const Input& in = world().input();
    if (useTouch && in.touchCount() > 0) return in.touch(0).position;
    return in.mousePosition();
}

void ScrollRectSnap::onFrame() {
    const Input& in = world().input();
    if (in.mouseButtonDown()) {
        // StartDrag reads the position through pointer(), so the input source has to be chosen
        // before the call; the touch branch below keeps the same order.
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
    RectTransform* strip = panel.get();
    if (!dragging) {
        if (useLerp && strip) {
            currentLerpTime += time().deltaTime;
            // Clamping the time on the last frame makes the fraction exactly 1, so the strip lands
            // on stopLerp. Level choice reopens here, once the strip has come to rest.
            if (currentLerpTime > lerpTime) {
                currentLerpTime = lerpTime;
                useLerp = false;
                if (MainMenuManager* menu = mainMenuManager.get()) menu->CanOpenLevels = true;
            }
            // A glide of no length has reached its end.
            const float f = lerpTime > 0 ? currentLerpTime / lerpTime : 1.0f;
            // The sine eases the glide out: at half the time it has covered about 71% of the way.
            const float k = std::sin(f * kPi * 0.5f);
            const Vec3 p = startLerp + (stopLerp - startLerp) * k;
            strip->anchoredPosition = Vec2(p.x, p.y);
        }
        return;
    }
    if (!strip) return;
    const float x = pointer().x;
    const float diff = touchDownX - x;
    float offset = 0;
    // The distance at which the threshold was crossed is subtracted, so the strip starts without a
    // jump. Crossed at 24 pixels, a touch now at 34 gives (34 - 24) * 0.22 = 2.2 units.
    if (canScroll) {
        offset = (diff - scrollModifier) * (useTouch ? touchFactor : mouseFactor);
    } else if (std::fabs(diff) > minScrollDistance) {
        if (MainMenuManager* menu = mainMenuManager.get()) menu->CanOpenLevels = false;
        scrollModifier = diff;
        canScroll = true;
    }
    strip->anchoredPosition.x = anchoredXStart - offset;
    // One sample goes in and the oldest drops out, so the window keeps its length; an empty window
    // stays empty.
    if (!previousVelocity.empty()) {
        previousVelocity.push_back(x - previousX);
        previousVelocity.erase(previousVelocity.begin());
    }
    previousX = x;
}

// Needs an object named "ButtonDragArea" under the pointer. A glide in progress is only paused by
// the press: released before the threshold, it resumes; released after it, EndDrag replaces it.
void ScrollRectSnap::StartDrag() {
    if (levelSelected) return;
    for (GameObject* o : world().system<UiSystem>().raycastAll(pointer()))
        if (o->name() == "ButtonDragArea" && panel) {
            dragging = true;
            activated = true;
            canScroll = false;
            anchoredXStart = panel->anchoredPosition.x;
            touchDownX = pointer().x;
            break;
        }
    ResetVelocity();
}

void ScrollRectSnap::EndDrag() {
    // Mouse and touch can both report the same release, and activated makes the second call do
    // nothing.
    if (levelSelected || !activated) return;
    RectTransform* strip = panel.get();
    if (canScroll && strip) {
        float sum = 0;
        for (float v : previousVelocity)
            sum += v;
        const float mean =
            previousVelocity.empty() ? 0 : sum / static_cast<float>(previousVelocity.size());
        averageVelocity = std::clamp(mean, -maxVelocity, maxVelocity);
        // Projects where the fling would carry the strip. At -600 with velocity -20, p is -616;
        // children at 600 and 900 then lie at -16 and 284. The directed search skips the first and
        // takes 900, so a fling advances even when the nearer child is behind.
        const float p = strip->anchoredPosition.x + averageVelocity * flingFactor;
        const auto nearest = [&](bool directed) -> RectTransform* {
            RectTransform* chosen = nullptr;
            float best = 100000;
            // Every child with a RectTransform is a candidate, whether or not it is a level
            // button.
            for (const auto& child : strip->gameObject().children()) {
                RectTransform* r = child->getComponent<RectTransform>();
                if (!r) continue;
                const float at = p + r->anchoredPosition.x;
                if (directed &&
                    ((averageVelocity > 0 && at > 0) || (averageVelocity < 0 && at < 0)))
                    continue;
                if (std::fabs(at) < best) {
                    best = std::fabs(at);
                    chosen = r;
                }
            }
            return chosen;
        };
        RectTransform* chosen = std::fabs(averageVelocity) > flingMinimum ? nearest(true) : nullptr;
        // Covers slow releases and flings past the last child, where the directed search finds
        // nothing.
        if (!chosen) chosen = nearest(false);
        lerpTime = std::fabs(averageVelocity) * 0.025f;
        if (lerpTime > lerpTimes.x) lerpTime = lerpTimes.x;
        if (lerpTime < lerpTimes.y) lerpTime = lerpTimes.y;
        startLerp = Vec3(strip->anchoredPosition, 0);
        const float centreX = center ? center->anchoredPosition.x : 0;
        // Moving the strip to the centre minus the child's x puts that child at the centre: child
        // 900 and centre 0 give -900.
        stopLerp =
            Vec3(centreX - (chosen ? chosen->anchoredPosition.x : -startLerp.x), startLerp.y, 0);
        useLerp = true;
        currentLerpTime = 0;
        if (AudioManager* audio = AudioManager::Instance.get())
            audio->PlaySoundEffect("event:/SFX/UI/Level Swipe Release");
    }
    activated = false;
    dragging = false;
}

void ScrollRectSnap::ResetVelocity() {
    previousVelocity.assign(static_cast<size_t>(std::max(previousVelocityCount, 0)), 0.0f);
}

void ScrollRectSnap::setLevelSelected(bool v) {
    // EndDrag returns early once levelSelected is set, so it has to run first or dragging would
    // stay true.
    if (dragging) EndDrag();
    levelSelected = v;
}

}  // namespace sl
